// The Windows console writer when its reader stops: a child process of
// this test writes onto a pipe nobody reads; its writes never wait, every
// line that fits arrives byte for byte once the pipe is read, and a reader
// that stays stopped holds the end up only for kFinishMs.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/console_writer.h"
#include "text/console.h"
#include "text/messages.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kLineBytes = 1000;
constexpr DWORD kPipeBytes = 4096;

// Line i: its number, bytes a text-mode stream would change (CR, ^Z),
// Shift-JIS, NUL, then letters up to kLineBytes with the newline.
std::string Line(std::size_t i) {
  char number[24];
  std::snprintf(number, sizeof number, "%07zu ", i);
  std::string line = number;
  line += std::string("\r\x1a\x82\xa0\x93\xfa", 6);
  line += '\0';
  line += std::string(kLineBytes - line.size() - 1, static_cast<char>('a' + i % 26));
  return line + '\n';
}

std::string Lines(std::size_t count) {
  std::string all;
  for (std::size_t i = 0; i < count; ++i) all += Line(i);
  return all;
}

// The child's sign on standard error that its lines are in the writer,
// and how long that took.
void Written(Clock::time_point start) {
  const long long ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
  char sign[32];
  const int n = std::snprintf(sign, sizeof sign, "%lld\n", ms);
  DWORD put = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), sign, static_cast<DWORD>(n), &put, nullptr);
}

// The children's bodies, chosen by the argument.
[[noreturn]] void PastTheBound() {
  constexpr std::size_t lines = console::kMaxPendingBytes / kLineBytes + 100;
  console::Open();
  const Clock::time_point start = Clock::now();
  for (std::size_t i = 0; i < lines; ++i) *console::Destination() << Line(i);
  const bool all = console::WriteSome();
  Written(start);
  if (all) std::_Exit(4);  // the pipe cannot have taken it all
  // What the viewer's timer does between frames.
  while (!console::WriteSome()) Sleep(10);
  *console::Destination() << "after" << std::endl;
  std::exit(0);  // the rest goes out at exit
}

[[noreturn]] void StaysStopped() {
  console::Open();
  const Clock::time_point start = Clock::now();
  *console::Destination() << Lines(100) << std::flush;
  console::WriteSome();
  Written(start);
  console::WriteAll();  // as the viewer's quit does
  std::exit(0);
}

struct Child {
  HANDLE process = nullptr;
  HANDLE out = nullptr;   // the child's standard output, our end
  HANDLE sign = nullptr;  // its standard error, our end

  ~Child() {
    for (HANDLE h : {process, out, sign}) {
      if (h) CloseHandle(h);
    }
  }

  // Starts this program again with the one argument.
  bool Start(const char* role) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE out_write = nullptr, sign_write = nullptr;
    if (!CreatePipe(&out, &out_write, &inherit, kPipeBytes)) return false;
    if (!CreatePipe(&sign, &sign_write, &inherit, 0)) return false;
    SetHandleInformation(out, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(sign, HANDLE_FLAG_INHERIT, 0);
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(self) + L"\" ";
    for (const char* c = role; *c; ++c) command += static_cast<wchar_t>(*c);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = out_write;
    si.hStdError = sign_write;
    PROCESS_INFORMATION pi{};
    const BOOL started = CreateProcessW(self, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &si, &pi);
    CloseHandle(out_write);
    CloseHandle(sign_write);
    if (!started) return false;
    CloseHandle(pi.hThread);
    process = pi.hProcess;
    return true;
  }

  // The milliseconds the child's writes took, from its sign.
  long long WriteMs() {
    char sign_text[32] = {};
    DWORD n = 0;
    if (!ReadFile(sign, sign_text, sizeof sign_text - 1, &n, nullptr) || n == 0) return -1;
    return std::atoll(sign_text);
  }

  std::string ReadAll() {
    std::string got;
    char chunk[65536];
    DWORD n = 0;
    while (ReadFile(out, chunk, sizeof chunk, &n, nullptr) && n > 0) got.append(chunk, n);
    return got;
  }

  // The exit status; a child still running after limit_ms is ended and
  // fails the test.
  DWORD Status(DWORD limit_ms) {
    if (WaitForSingleObject(process, limit_ms) != WAIT_OBJECT_0) {
      TerminateProcess(process, 99);
      WaitForSingleObject(process, INFINITE);
      ADD_FAILURE() << "the child did not end";
    }
    DWORD status = 0;
    GetExitCodeProcess(process, &status);
    return status;
  }
};

TEST(StoppedReader, WritesNeverWaitAndPastTheBoundLinesAreDroppedAndCounted) {
  constexpr std::size_t lines = console::kMaxPendingBytes / kLineBytes + 100;
  Child child;
  ASSERT_TRUE(child.Start("--past-the-bound"));
  // Megabytes into a pipe of one page that nobody reads, in well under
  // the time a blocked write would have held it.
  const long long ms = child.WriteMs();
  EXPECT_GE(ms, 0);
  EXPECT_LT(ms, 2000);
  Sleep(200);  // the reader stays stopped a while yet
  const std::string got = child.ReadAll();
  EXPECT_EQ(child.Status(60000), 0u);

  std::size_t kept = 0;
  while (kept < lines && got.compare(kept * kLineBytes, kLineBytes, Line(kept)) == 0) ++kept;
  // Nothing went while the unread lines stayed under the bound.
  EXPECT_GT(kept * kLineBytes, console::kMaxPendingBytes - kLineBytes);
  ASSERT_LT(kept, lines);
  char notice[160];
  std::snprintf(notice, sizeof notice, msg::kConsoleLinesDroppedFormat, lines - kept);
  EXPECT_EQ(got.substr(kept * kLineBytes), std::string(notice) + "\nafter\n");
}

TEST(StoppedReader, AtTheEndAReaderThatStaysStoppedLosesTheRest) {
  Child child;
  ASSERT_TRUE(child.Start("--stays-stopped"));
  EXPECT_GE(child.WriteMs(), 0);
  const Clock::time_point start = Clock::now();
  // Bounded by kFinishMs; the limit only says it does not hang.
  EXPECT_EQ(child.Status(60000), 0u);
  const long long waited =
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
  EXPECT_LT(waited, console::kFinishMs + 5000);
  const std::string got = child.ReadAll();
  // What the pipe took before the reader stopped, byte for byte.
  EXPECT_GT(got.size(), 0u);
  EXPECT_LT(got.size(), Lines(100).size());
  EXPECT_EQ(got, Lines(100).substr(0, got.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--past-the-bound") == 0) PastTheBound();
  if (argc == 2 && std::strcmp(argv[1], "--stays-stopped") == 0) StaysStopped();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
