// The panel's copy and paste on the Win32 clipboard: what it offers is
// there for other programs in UTF-16, what they put there comes back in
// UTF-8 with the control bytes left out, and texts past the limit are not
// taken. Other programs are this test run again with an argument.
#include "ui/selection.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

namespace {

// Sine of x, a middle dot, pi squared, "Japan" in kanji, an emoji
// (a surrogate pair in UTF-16).
const char kUtf8[] = "sin(x)\xc2\xb7\xcf\x80\xc2\xb2 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x98\x80";
const wchar_t kUtf16[] = L"sin(x)\u00b7\u03c0\u00b2 \u65e5\u672c \U0001f600";

HWND TestWindow() {
  static HWND window = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TvSelectionTest";
    RegisterClassW(&wc);
    return CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           wc.hInstance, nullptr);
  }();
  return window;
}

// Puts text on the clipboard as another program would.
bool Put(const std::wstring& text) {
  if (!OpenClipboard(TestWindow())) return false;
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  auto* wide = static_cast<wchar_t*>(GlobalLock(memory));
  std::memcpy(wide, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(memory);
  const bool put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  CloseClipboard();
  return put;
}

// The clipboard's CF_UNICODETEXT, up to its NUL.
std::wstring Get() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return L"(not opened)";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    text = static_cast<const wchar_t*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

// Runs this program with arg; its standard output (UTF-16 bytes) comes
// back in out. Messages are handled meanwhile, as the viewer's loop does,
// for the clipboard's word to its owner when the other program takes it.
bool Other(const char* arg, std::wstring* out) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE read_end = nullptr, write_end = nullptr;
  if (!CreatePipe(&read_end, &write_end, &inherit, 1 << 20)) return false;
  SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring command = L"\"" + std::wstring(self) + L"\" ";
  for (const char* c = arg; *c; ++c) command += static_cast<wchar_t>(*c);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = write_end;
  si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION pi{};
  const BOOL started =
      CreateProcessW(self, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
  CloseHandle(write_end);
  if (!started) {
    CloseHandle(read_end);
    return false;
  }
  CloseHandle(pi.hThread);
  for (int waited = 0; waited < 600; ++waited) {
    if (MsgWaitForMultipleObjects(1, &pi.hProcess, FALSE, 100, QS_ALLINPUT) == WAIT_OBJECT_0) break;
    for (MSG m; PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE);) DispatchMessageW(&m);
  }
  DWORD status = 1;
  GetExitCodeProcess(pi.hProcess, &status);
  CloseHandle(pi.hProcess);
  std::string bytes;
  char chunk[4096];
  DWORD n = 0;
  while (ReadFile(read_end, chunk, sizeof chunk, &n, nullptr) && n > 0) bytes.append(chunk, n);
  CloseHandle(read_end);
  out->assign(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
  return status == 0;
}

// The other program's parts.
int ReadOut() {
  const std::wstring text = Get();
  DWORD n = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(),
            static_cast<DWORD>(text.size() * sizeof(wchar_t)), &n, nullptr);
  return 0;
}

int TakeOver() { return Put(L"x*y\t+\r\n1\u00b2") ? 0 : 1; }

TEST(Win32Clipboard, OfferedTextGoesToOtherProgramsUntilOneTakesTheClipboard) {
  selection::offer(kUtf8);
  EXPECT_TRUE(selection::offering());
  std::wstring seen;
  ASSERT_TRUE(Other("--read", &seen));
  EXPECT_EQ(seen, kUtf16);
  EXPECT_EQ(Get(), kUtf16) << "read in this program through the Win32 calls too";
  std::string text;
  EXPECT_EQ(selection::request(selection::kClipboard, &text, nullptr), selection::kText);
  EXPECT_EQ(text, kUtf8);

  // Another program's text, control bytes left out, in UTF-8.
  ASSERT_TRUE(Other("--take", &seen));
  selection::serve();
  EXPECT_FALSE(selection::offering());
  EXPECT_TRUE(selection::fetch(selection::kClipboard, &text));
  EXPECT_EQ(text, "x*y+1\xc2\xb2");
}

TEST(Win32Clipboard, PastesWhatFitsTheLimitInUtf8AndNothingFromPrimary) {
  struct Case {
    const char* what;
    std::wstring put;
    bool taken;
  };
  const std::size_t max = selection::kMaxBytes;
  const Case cases[] = {
      {"non-ASCII", kUtf16, true},
      {"at the limit", std::wstring(max, L'x'), true},
      {"one byte over", std::wstring(max + 1, L'x'), false},
      {"over in UTF-8 only", std::wstring(max / 2 + 1, L'\u00e9'), false},
      {"empty", L"", true},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Put(c.put)) << c.what;
    std::string text = "unchanged";
    const selection::Answer answer = selection::request(selection::kClipboard, &text, nullptr);
    EXPECT_EQ(answer, c.taken ? selection::kText : selection::kNone) << c.what;
    if (!c.taken) {
      EXPECT_EQ(text, "unchanged") << c.what;
    }
  }
  std::string text;
  ASSERT_TRUE(Put(kUtf16));
  EXPECT_EQ(selection::request(selection::kClipboard, &text, nullptr), selection::kText);
  EXPECT_EQ(text, kUtf8);
  EXPECT_EQ(selection::request(selection::kPrimary, &text, nullptr), selection::kNone);
  EXPECT_FALSE(selection::waiting());
}

TEST(Win32Clipboard, AClipboardHeldOpenElsewhereHoldsNothingUp) {
  ASSERT_TRUE(Put(kUtf16));
  std::atomic<bool> opened{false}, done{false};
  std::thread holder([&] {
    opened = OpenClipboard(nullptr) != 0;
    while (!done) Sleep(1);
    if (opened) CloseClipboard();
  });
  while (!opened) Sleep(1);
  const auto start = std::chrono::steady_clock::now();
  std::string text = "unchanged";
  EXPECT_EQ(selection::request(selection::kClipboard, &text, nullptr), selection::kNone);
  selection::offer("sin(x)");
  EXPECT_FALSE(selection::offering());
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - start).count();
  done = true;
  holder.join();
  EXPECT_EQ(text, "unchanged");
  EXPECT_LT(ms, 500) << "given up soon, twice";
  // Free again: both go through.
  selection::offer("sin(x)");
  EXPECT_TRUE(selection::offering());
  EXPECT_EQ(Get(), L"sin(x)");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--read") == 0) return ReadOut();
  if (argc == 2 && std::strcmp(argv[1], "--take") == 0) return TakeOver();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
