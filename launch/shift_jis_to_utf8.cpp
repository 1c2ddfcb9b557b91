#include "launch/shift_jis_to_utf8.h"

#include <cerrno>
#include <cstdlib>
#include <cstdio>

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

}  // namespace

ShiftJisToUtf8::ShiftJisToUtf8() : cd_(iconv_open("UTF-8", "CP932")) {
  // glibc always has CP932 (in gconv); without it nothing can be converted.
  if (cd_ == reinterpret_cast<iconv_t>(-1)) {
    std::perror("iconv_open(\"UTF-8\", \"CP932\")");
    std::abort();
  }
}

ShiftJisToUtf8::~ShiftJisToUtf8() { iconv_close(cd_); }

std::string ShiftJisToUtf8::Convert(std::string_view bytes) {
  std::string in = pending_;
  in.append(bytes);
  pending_.clear();

  // One byte of CP932 gives at most three of UTF-8 (half-width katakana,
  // U+FFFD), so the buffer never runs short.
  std::string out(3 * in.size(), '\0');
  char* src = in.data();
  size_t srcLeft = in.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  while (srcLeft > 0) {
    if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) break;
    if (errno == EINVAL) {
      // A lead byte at the end of this piece: its other half comes next.
      pending_.assign(src, srcLeft);
      break;
    }
    // EILSEQ: a byte that starts no character. Only that byte is replaced,
    // so a line end after a broken lead byte stays a line end.
    for (const char* r = kReplacement; *r; ++r) {
      *dst++ = *r;
      --dstLeft;
    }
    ++src;
    --srcLeft;
  }
  out.resize(out.size() - dstLeft);
  return out;
}

std::string ShiftJisToUtf8::Finish() {
  std::string out;
  if (!pending_.empty()) out = kReplacement;
  pending_.clear();
  return out;
}
