/*
 * Each conversion calls Windows twice, first to measure, then to fill a buffer of exactly that
 * size.
 */
#include "snap/output/wide_text.h"

#include <windows.h>

bool WideFromUtf8(const std::string& text, std::wstring* wide) {
  wide->clear();
  // A length of 0 makes the call below fail, so empty text returns early.
  if (text.empty()) return true;
  const int size = static_cast<int>(text.size());
  const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (n <= 0) return false;
  wide->resize(static_cast<std::size_t>(n));
  return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, &(*wide)[0], n) == n;
}

std::string Utf8FromWide(const std::wstring& wide) {
  if (wide.empty()) return "";
  const int size = static_cast<int>(wide.size());
  // With flags 0 an unpaired surrogate becomes U+FFFD, not an error.
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, &text[0], n, nullptr, nullptr);
  return text;
}
