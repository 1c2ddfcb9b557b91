// WholeLines on POSIX: one write(2) per line, as far as the reader takes it.
#include <unistd.h>

#include <cerrno>

#include "text/whole_lines.h"

namespace console {

bool WholeLines::Put(const char* bytes, std::size_t n) {
  while (n > 0) {
    const ssize_t put = write(stream_, bytes, n);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes += put;
    n -= static_cast<std::size_t>(put);
  }
  return true;
}

}  // namespace console
