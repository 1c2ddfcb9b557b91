// The Win32 clipboard's CF_UNICODETEXT, in UTF-8 for the panel. The
// clipboard holds the text itself, so a paste answers at once and nothing
// waits between frames.
#include "ui/selection.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <climits>
#include <cwchar>
#include <memory>
#include <thread>

namespace selection {

namespace {

using Clock = std::chrono::steady_clock;

// Another program may hold the clipboard open for a moment; past this, the
// paste or copy is given up rather than hold up the window.
constexpr auto kOpenWait = std::chrono::milliseconds(kQuickMs);
constexpr auto kOpenRetry = std::chrono::milliseconds(1);

struct Offer {
  std::string text;
  DWORD sequence = 0;  // the clipboard's, once our text was put there
};
std::unique_ptr<Offer> offered;

// The clipboard's owner must be a window: a message-only one, made once.
HWND owner_window() {
  static HWND window = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TvSelectionOwner";
    RegisterClassW(&wc);
    return CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           wc.hInstance, nullptr);
  }();
  return window;
}

// Opens the clipboard, retrying while another program holds it.
bool open_clipboard(HWND window) {
  const Clock::time_point deadline = Clock::now() + kOpenWait;
  while (!OpenClipboard(window)) {
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kOpenRetry);
  }
  return true;
}

// The clipboard's text up to its NUL (or its memory's end), at most
// kMaxBytes in UTF-8; false when there is none or it is longer.
bool read_text(std::string* text) {
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (!data) return false;
  const auto* wide = static_cast<const wchar_t*>(GlobalLock(data));
  if (!wide) return false;
  const std::size_t units = wcsnlen(wide, GlobalSize(data) / sizeof(wchar_t));
  // Every UTF-16 unit makes one UTF-8 byte at least.
  bool ok = units <= kMaxBytes;
  if (ok && units > 0) {
    const int n = static_cast<int>(units);
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, n, nullptr, 0, nullptr, nullptr);
    ok = bytes > 0 && static_cast<std::size_t>(bytes) <= kMaxBytes;
    if (ok) {
      text->resize(static_cast<std::size_t>(bytes));
      WideCharToMultiByte(CP_UTF8, 0, wide, n, text->data(), bytes, nullptr, nullptr);
    }
  } else if (ok) {
    text->clear();
  }
  GlobalUnlock(data);
  return ok;
}

// Our text as CF_UNICODETEXT; false when it could not be put there.
bool write_text(const std::string& text) {
  const int n = static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX / 2));
  const int units = n > 0 ? MultiByteToWideChar(CP_UTF8, 0, text.data(), n, nullptr, 0) : 0;
  if (units < 0 || (n > 0 && units == 0)) return false;
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (static_cast<SIZE_T>(units) + 1) * sizeof(wchar_t));
  if (!memory) return false;
  auto* wide = static_cast<wchar_t*>(GlobalLock(memory));
  if (!wide) {
    GlobalFree(memory);
    return false;
  }
  if (units > 0) MultiByteToWideChar(CP_UTF8, 0, text.data(), n, wide, units);
  wide[units] = L'\0';
  GlobalUnlock(memory);
  if (!SetClipboardData(CF_UNICODETEXT, memory)) {
    GlobalFree(memory);  // still ours when the clipboard did not take it
    return false;
  }
  return true;
}

}  // namespace

Answer request(Which which, std::string* text, Later) {
  if (which == kPrimary) return kNone;
  if (offering()) {
    *text = offered->text;
    return kText;
  }
  if (!open_clipboard(owner_window())) return kNone;
  std::string got;
  const bool ok = read_text(&got);
  CloseClipboard();
  if (!ok) return kNone;
  // Every control byte goes, as the fields drop them when typed: a NUL
  // would end the text for ImGui, and newer ImGui turns tabs and line ends
  // into spaces of its own.
  got.erase(std::remove_if(got.begin(), got.end(),
                           [](char ch) { return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f; }),
            got.end());
  *text = std::move(got);
  return kText;
}

bool fetch(Which which, std::string* text) { return request(which, text, nullptr) == kText; }

bool waiting() { return false; }

void offer(const std::string& text) {
  offered.reset();
  const HWND window = owner_window();
  if (!window || !open_clipboard(window)) return;
  const bool ok = EmptyClipboard() && write_text(text);
  CloseClipboard();
  if (!ok) return;
  offered = std::make_unique<Offer>(Offer{text, GetClipboardSequenceNumber()});
}

bool offering() {
  // Any change since, by anybody, puts another text there.
  return offered && GetClipboardSequenceNumber() == offered->sequence &&
         GetClipboardOwner() == owner_window();
}

void serve() {}

}  // namespace selection
