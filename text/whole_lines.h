// Standard output and standard error of the picture command: each line
// leaves in one write, so a console is never handed half of a two-byte
// character and lines of the two streams never interleave within a line.
// On a Windows console the lines are shown through its wide-character
// calls, so the user's code page stays as it is.
#pragma once

#include <cstddef>
#include <streambuf>
#include <string>

namespace console {

class WholeLines : public std::streambuf {
 public:
  // stream: 1 for standard output, 2 for standard error.
  explicit WholeLines(int stream);

 protected:
  int_type overflow(int_type ch) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  // Writes the first n bytes of what waits and drops them; false when the
  // stream failed.
  bool WriteFront(std::size_t n);
  // Writes bytes whole (the platform's part).
  bool Put(const char* bytes, std::size_t n);

  const int stream_;
  std::string waiting_;  // a line without its newline yet
};

// std::cout and std::cerr write through WholeLines from now on (until the
// program's end; call before the first line).
void UseWholeLines();

}  // namespace console
