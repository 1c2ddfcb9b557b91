// The console in the web page: each line goes, bytes as written (the
// Shift-JIS texts too) and at once, to the page, which shows it in its
// console pane. The page never holds up the program, so nothing waits.
#include <emscripten.h>

#include <ostream>
#include <streambuf>
#include <string>

#include "app/console_writer.h"
#include "text/console.h"

namespace {

EM_JS(void, page_console_line, (const char* bytes, int size), {
  // A copy: the module's memory may move as it grows.
  const line = HEAPU8.slice(bytes, bytes + size);
  if (Module['consoleLine']) Module['consoleLine'](line);
});

// Lines end with '\n', which std::endl writes before it flushes; a flush
// without a line end (none happens) keeps the bytes for the next line.
class PageLines : public std::streambuf {
 protected:
  int_type overflow(int_type c) override {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    line_ += static_cast<char>(c);
    if (c == '\n') Send();
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    for (std::streamsize i = 0; i < n; ++i) overflow(static_cast<unsigned char>(s[i]));
    return n;
  }

 private:
  void Send() {
    page_console_line(line_.data(), static_cast<int>(line_.size()));
    line_.clear();
  }
  std::string line_;
};

}  // namespace

namespace console {

void Open() {
  static PageLines lines;
  static std::ostream out(&lines);
  SetDestination(&out);
}

bool WriteSome() { return true; }
void WriteAll() {}

}  // namespace console
