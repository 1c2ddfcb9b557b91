// The console writer when its reader stops: a child process of this test
// writes onto a pipe of one page that nobody reads; its writes never wait,
// past the bound only what does not fit is lost, every line that fits
// arrives byte for byte and in order, once the reader is back one line says
// how many went, and at the end a reader that stays stopped holds the
// program up only for kFinishMs. The same cases on both platforms.
#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "app/console_writer.h"
#include "text/console.h"
#include "text/messages.h"

namespace {

constexpr std::size_t kLineBytes = 1000;
constexpr std::size_t kPipeBytes = 4096;
constexpr std::size_t kPastTheBound = console::kMaxPendingBytes / kLineBytes + 100;
constexpr std::size_t kStaysStopped = 100;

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

// The child's sign on standard error that its lines are in the writer: a
// write that waited for the reader would never let it come.
void Written() {
  std::fputs("x", stderr);
  std::fflush(stderr);
}

// The children's bodies, chosen by their argument.
[[noreturn]] void PastTheBound() {
  console::Open();
  for (std::size_t i = 0; i < kPastTheBound; ++i) *console::Destination() << Line(i);
  const bool all = console::WriteSome();
  Written();
  if (all) std::_Exit(4);  // the pipe cannot have taken it all
  // What the viewer's timer does between frames.
  while (!console::WriteSome()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  *console::Destination() << "after" << std::endl;
  std::exit(0);  // the rest goes out at exit
}

[[noreturn]] void StaysStopped() {
  console::Open();
  *console::Destination() << Lines(kStaysStopped) << std::flush;
  console::WriteSome();
  Written();
  console::WriteAll();  // as the viewer's quit does
  std::exit(0);
}

const struct {
  const char* argument;
  void (*body)();
} kRoles[] = {{"--past-the-bound", PastTheBound}, {"--stays-stopped", StaysStopped}};

// This program again with one argument, its standard output a pipe of
// one page that the test reads only when it says so.
class Child {
 public:
#ifdef _WIN32
  ~Child() {
    for (HANDLE h : {process_, out_, sign_}) {
      if (h) CloseHandle(h);
    }
  }

  bool Start(const char* role) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE out_write = nullptr, sign_write = nullptr;
    if (!CreatePipe(&out_, &out_write, &inherit, kPipeBytes)) return false;
    if (!CreatePipe(&sign_, &sign_write, &inherit, 0)) return false;
    SetHandleInformation(out_, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(sign_, HANDLE_FLAG_INHERIT, 0);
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
    process_ = pi.hProcess;
    return true;
  }

  // Whether the child gave its sign.
  bool Written() {
    char sign = 0;
    DWORD n = 0;
    return ReadFile(sign_, &sign, 1, &n, nullptr) && n == 1;
  }

  std::string ReadAll() {
    std::string got;
    char chunk[65536];
    DWORD n = 0;
    while (ReadFile(out_, chunk, sizeof chunk, &n, nullptr) && n > 0) got.append(chunk, n);
    return got;
  }

  // The exit status; a child still running after limit_s is ended and
  // fails the test.
  int Status(int limit_s) {
    if (WaitForSingleObject(process_, static_cast<DWORD>(limit_s) * 1000) != WAIT_OBJECT_0) {
      TerminateProcess(process_, 99);
      WaitForSingleObject(process_, INFINITE);
      ADD_FAILURE() << "the child did not end";
    }
    DWORD status = 0;
    GetExitCodeProcess(process_, &status);
    return static_cast<int>(status);
  }

 private:
  HANDLE process_ = nullptr;
  HANDLE out_ = nullptr;   // the child's standard output, our end
  HANDLE sign_ = nullptr;  // its standard error, our end
#else
  ~Child() {
    for (int fd : {out_, out_write_, sign_}) {
      if (fd >= 0) close(fd);
    }
  }

  bool Start(const char* role) {
    int out[2], sign[2];
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(sign, O_CLOEXEC) != 0) return false;
    out_ = out[0];
    out_write_ = out[1];
    sign_ = sign[0];
    if (fcntl(out_write_, F_SETPIPE_SZ, static_cast<int>(kPipeBytes)) <= 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out_write_, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, sign[1], STDERR_FILENO);
    char self[] = "/proc/self/exe";
    char* argv[] = {self, const_cast<char*>(role), nullptr};
    const int failed = posix_spawn(&child_, self, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(sign[1]);
    return failed == 0;
  }

  bool Written() {
    char sign = 0;
    if (read(sign_, &sign, 1) != 1) return false;
    // The child's non-blocking writes went through a description of its
    // own: the one it shares with this test stays blocking.
    EXPECT_EQ(fcntl(out_write_, F_GETFL) & O_NONBLOCK, 0);
    close(out_write_);
    out_write_ = -1;
    return true;
  }

  std::string ReadAll() {
    if (out_write_ >= 0) close(out_write_);
    out_write_ = -1;
    std::string got;
    char chunk[65536];
    for (ssize_t n; (n = read(out_, chunk, sizeof chunk)) > 0;) got.append(chunk, static_cast<std::size_t>(n));
    return got;
  }

  int Status(int limit_s) {
    int status = 0;
    for (int waited_ms = 0; waitpid(child_, &status, WNOHANG) == 0; waited_ms += 10) {
      if (waited_ms > limit_s * 1000) {
        kill(child_, SIGKILL);
        waitpid(child_, &status, 0);
        ADD_FAILURE() << "the child did not end";
        return -1;
      }
      usleep(10000);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  pid_t child_ = -1;
  int out_ = -1;        // the child's standard output, our end
  int out_write_ = -1;  // its other end, held until the child's sign
  int sign_ = -1;       // the child's standard error, our end
#endif
};

TEST(StoppedReader, WritesNeverWaitAndPastTheBoundLinesAreDroppedAndCounted) {
  Child child;
  ASSERT_TRUE(child.Start("--past-the-bound"));
  // Megabytes into a pipe of one page that nobody reads.
  EXPECT_TRUE(child.Written());
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the reader stays stopped a while yet
  const std::string got = child.ReadAll();
  EXPECT_EQ(child.Status(60), 0);

  std::size_t kept = 0;
  while (kept < kPastTheBound && got.compare(kept * kLineBytes, kLineBytes, Line(kept)) == 0) ++kept;
  // Nothing went while the unread lines stayed under the bound.
  EXPECT_GT(kept * kLineBytes, console::kMaxPendingBytes - kLineBytes);
  ASSERT_LT(kept, kPastTheBound);
  char notice[160];
  std::snprintf(notice, sizeof notice, msg::kConsoleLinesDroppedFormat, kPastTheBound - kept);
  EXPECT_EQ(got.substr(kept * kLineBytes), std::string(notice) + "\nafter\n");
}

TEST(StoppedReader, AtTheEndAReaderThatStaysStoppedLosesTheRest) {
  Child child;
  ASSERT_TRUE(child.Start("--stays-stopped"));
  EXPECT_TRUE(child.Written());
  // Bounded by kFinishMs; the limit only says it does not hang.
  EXPECT_EQ(child.Status(60), 0);
  const std::string got = child.ReadAll();
  // What the pipe took before the reader stopped, byte for byte.
  EXPECT_GT(got.size(), 0u);
  EXPECT_LT(got.size(), Lines(kStaysStopped).size());
  EXPECT_EQ(got, Lines(kStaysStopped).substr(0, got.size()));
}

}  // namespace

int main(int argc, char** argv) {
  for (const auto& role : kRoles) {
    if (argc == 2 && std::strcmp(argv[1], role.argument) == 0) role.body();
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
