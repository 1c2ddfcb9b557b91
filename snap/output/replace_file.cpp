// OutputFile's buffering and error text, the same on every platform.
#include "snap/output/replace_file.h"

#include <cerrno>
#include <cstring>

OutputFile::~OutputFile() { Abandon(); }

bool OutputFile::Fail(int errnum) {
  error_ = std::strerror(errnum);
  return false;
}

bool OutputFile::Write(const unsigned char* bytes, std::size_t size) {
  if (file_ == -1) return Fail(EBADF);
  // As many bytes as the buffer holds (a whole file encoded in memory) go
  // out as they are, not through a copy.
  if (size >= kBufferBytes) return Flush() && WriteAll(bytes, size);
  buffer_.insert(buffer_.end(), bytes, bytes + size);
  return buffer_.size() < kBufferBytes || Flush();
}

bool OutputFile::Flush() {
  const bool ok = WriteAll(buffer_.data(), buffer_.size());
  buffer_.clear();
  return ok;
}
