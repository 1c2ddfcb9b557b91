// Writing an output so that nobody ever sees half of a file: a regular file
// is written to a temporary file beside it, which then takes its name.
// What is no regular file is never replaced: a device, a FIFO or a socket
// that stands at the path, and standard output, are written in place.
// POSIX and Windows each have their own file (replace_file_posix.cpp,
// replace_file_win32.cpp); the buffering is shared (replace_file.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OutputFile {
 public:
  OutputFile() = default;
  // One not committed is abandoned: its temporary file is removed.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Opens path for writing. A symbolic link is followed (as far as 40
  // links) and the regular file it leads to is replaced, or created, in
  // that file's folder, so the link stays a link; a hard link is split, as
  // the file is replaced. A file the user may not write is refused, as the
  // shell refuses it; one replaced keeps its permissions, a new file gets
  // 0666 less the umask. False, and error() says why, when it cannot be
  // opened; then nothing has changed.
  bool Open(const std::string& path);
  // Standard output, written in place and left open.
  void OpenStandardOutput();

  // The next bytes; false on a write error.
  bool Write(const unsigned char* bytes, std::size_t size);

  // Ends the output: a regular file's bytes are on disk under its name. False
  // on an error; then a regular file is as it was before.
  bool Commit();

  // Why the last call failed (strerror's text); empty when none did.
  const std::string& error() const { return error_; }

 private:
  // Bytes gathered before a write: libpng hands over a chunk's pieces one by one.
  static constexpr std::size_t kBufferBytes = 64 * 1024;

  bool Flush();
  bool WriteAll(const unsigned char* bytes, std::size_t size);
  bool Fail(int errnum);
  void Abandon();

  // The open file: a descriptor, or on Windows a HANDLE; -1 (which is
  // also INVALID_HANDLE_VALUE) when none.
  std::intptr_t file_ = -1;
  bool ownsFile_ = false;
  // The file the temporary replaces; empty when writing in place.
  std::string target_;
  std::string temporary_;
  std::vector<unsigned char> buffer_;
  std::string error_;
};

// While one lives, the clean-up signals (on POSIX every signal sent from
// outside that ends the program by default; on Windows the console's
// control events, whose handler runs on a thread of its own and takes the
// same lock) wait in this thread, so that the handler never runs between a
// temporary file's creation, renaming or removal and its knowing of it. A
// thread started meanwhile keeps them blocked for good (the encoding
// workers); one that takes such a signal anyway (Mesa's) hands it to the
// thread that writes the outputs.
class HoldCleanUpSignals {
 public:
  HoldCleanUpSignals();
  ~HoldCleanUpSignals();
  HoldCleanUpSignals(const HoldCleanUpSignals&) = delete;
  HoldCleanUpSignals& operator=(const HoldCleanUpSignals&) = delete;

 private:
  // The signal mask to restore (POSIX); nothing on Windows.
  struct Saved;
  std::unique_ptr<Saved> saved_;
};

// Process-wide, called on the thread that writes the outputs: any signal
// that ends the process by default, sent or a fault (on Windows Ctrl+C,
// Ctrl+Break, the console's closing, logoff or shutdown), while a
// temporary file exists removes it before the signal ends the process. A
// signal ignored when the program started (nohup, a shell's background
// job) stays ignored. A file size limit (SIGXFSZ) is ignored, so that it
// is a write error. One OutputFile at a time may have a temporary file.
void RemoveTemporaryFileOnSignals();
