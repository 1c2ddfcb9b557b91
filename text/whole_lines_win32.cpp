// WholeLines on Windows: a pipe or file gets the line's bytes as they are,
// in one WriteFile; a console gets the line as wide characters in one
// WriteConsoleW, so Japanese shows whatever the console's code page is and
// nothing of the user's console needs changing (or restoring after Ctrl+C,
// which ends the program at once).
#include <windows.h>

#include <string>

#include "text/whole_lines.h"

namespace console {

namespace {

// The compiler's texts are Shift-JIS; the program's own lines (names of
// files, the user's words) are UTF-8. A Shift-JIS text is no valid UTF-8,
// so a line that is valid UTF-8 is the program's own.
std::wstring WideOf(const char* bytes, std::size_t n) {
  for (const UINT page : {static_cast<UINT>(CP_UTF8), 932u}) {
    const DWORD flags = page == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0;
    const int size = static_cast<int>(n);
    const int wide = MultiByteToWideChar(page, flags, bytes, size, nullptr, 0);
    if (wide <= 0) continue;
    std::wstring text(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(page, flags, bytes, size, &text[0], wide);
    return text;
  }
  return std::wstring(bytes, bytes + n);
}

}  // namespace

bool WholeLines::Put(const char* bytes, std::size_t n) {
  const HANDLE handle = GetStdHandle(stream_ == 1 ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode)) {
    const std::wstring text = WideOf(bytes, n);
    for (std::size_t done = 0; done < text.size();) {
      DWORD put = 0;
      if (!WriteConsoleW(handle, text.data() + done, static_cast<DWORD>(text.size() - done), &put, nullptr) ||
          put == 0)
        return false;
      done += put;
    }
    return true;
  }
  while (n > 0) {
    DWORD put = 0;
    if (!WriteFile(handle, bytes, static_cast<DWORD>(n), &put, nullptr) || put == 0) return false;
    bytes += put;
    n -= put;
  }
  return true;
}

}  // namespace console
