// The viewer's console bytes are Shift-JIS (code page 932); a UTF-8
// terminal needs them as UTF-8. The bytes come in pieces as a pipe gives
// them, so a two-byte character cut between two pieces waits for the next.
#pragma once

#include <iconv.h>

#include <string>
#include <string_view>

class ShiftJisToUtf8 {
 public:
  ShiftJisToUtf8();
  ~ShiftJisToUtf8();
  ShiftJisToUtf8(const ShiftJisToUtf8&) = delete;
  ShiftJisToUtf8& operator=(const ShiftJisToUtf8&) = delete;

  // The UTF-8 text of bytes, after what waited from the last piece. A byte
  // that starts no character becomes U+FFFD and the text goes on.
  std::string Convert(std::string_view bytes);
  // The end of the stream: a character left unfinished becomes U+FFFD.
  std::string Finish();

 private:
  iconv_t cd_;
  std::string pending_;  // the first byte of a character cut off
};
