// Writing an output so that nobody ever sees half of a file: a regular file
// is written to a temporary file beside it, which then takes its name.
// What is no regular file is never replaced: a device, a FIFO or a socket
// that stands at the path, and standard output, are written in place.
#pragma once

#include <signal.h>

#include <cstddef>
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
  // the file is replaced. A new file gets 0666 less the umask. False, and
  // error() says why, when it cannot be opened; then nothing has changed.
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
  bool Flush();
  bool WriteAll(const unsigned char* bytes, std::size_t size);
  bool Fail(int errnum);
  void Abandon();

  int fd_ = -1;
  bool ownsFd_ = false;
  // The file the temporary replaces; empty when writing in place.
  std::string target_;
  std::string temporary_;
  std::vector<unsigned char> buffer_;
  std::string error_;
};

// While one lives, the clean-up signals (interrupt, termination, hang-up)
// wait in this thread, so that the handler never runs between a temporary
// file's creation, renaming or removal and its knowing of it. A thread
// started meanwhile keeps them blocked for good: Mesa's threads and the
// encoding workers block them, so the one thread that writes the output,
// which holds them here, is the one that takes them.
class HoldCleanUpSignals {
 public:
  HoldCleanUpSignals();
  ~HoldCleanUpSignals();
  HoldCleanUpSignals(const HoldCleanUpSignals&) = delete;
  HoldCleanUpSignals& operator=(const HoldCleanUpSignals&) = delete;

 private:
  sigset_t saved_;
};

// Process-wide: an interrupt, hangup or termination while a temporary file
// exists removes it before the signal ends the process. A signal ignored
// when the program started (nohup, a shell's background job) stays
// ignored. One OutputFile at a time may have a temporary file.
void RemoveTemporaryFileOnSignals();
