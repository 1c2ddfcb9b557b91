#include <windows.h>

#include "snap/offscreen/label_font.h"
#include "snap/output/wide_text.h"

// DejaVuSans.ttf in the program's own folder, where the Windows build puts it.
std::string LabelFontPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
    if (n == 0) return "DejaVuSans.ttf";
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);  // cut short: a longer buffer
  }
  path.resize(path.find_last_of(L"\\/") + 1);
  return Utf8FromWide(path + L"DejaVuSans.ttf");
}
