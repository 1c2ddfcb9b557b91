#include "text/whole_lines.h"

#include <iostream>

namespace console {

WholeLines::WholeLines(int stream) : stream_(stream) {}

WholeLines::int_type WholeLines::overflow(int_type ch) {
  if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
  waiting_ += traits_type::to_char_type(ch);
  if (ch == '\n' && !WriteFront(waiting_.size())) return traits_type::eof();
  return ch;
}

std::streamsize WholeLines::xsputn(const char* s, std::streamsize n) {
  waiting_.append(s, static_cast<std::size_t>(n));
  const std::size_t end = waiting_.rfind('\n');
  if (end != std::string::npos && !WriteFront(end + 1)) return 0;
  return n;
}

// A flush writes a line without its newline too (a prompt, the end).
int WholeLines::sync() { return WriteFront(waiting_.size()) ? 0 : -1; }

bool WholeLines::WriteFront(std::size_t n) {
  if (n == 0) return true;
  const bool ok = Put(waiting_.data(), n);
  waiting_.erase(0, n);
  return ok;
}

void UseWholeLines() {
  // Never destroyed: the streams are flushed at the very end.
  std::cout.flush();
  std::cout.rdbuf(new WholeLines(1));
  std::cerr.rdbuf(new WholeLines(2));
  // Standard error flushes after every insertion: a line would go out in
  // pieces. Its lines go on each newline, the rest at the end.
  std::cerr.unsetf(std::ios_base::unitbuf);
}

}  // namespace console
