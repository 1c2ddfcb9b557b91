// The console writer when its reader stops: past the bound only what does
// not fit is lost, every line that fits arrives whole and in order, and once
// the reader is back one line says how many went; at the end a reader that
// stays stopped holds the program up only for a while.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/console_writer.h"
#include "text/console.h"
#include "text/messages.h"

namespace {

constexpr std::size_t kLineBytes = 1000;

// Line i: its number, then letters up to kLineBytes with the newline.
std::string Line(std::size_t i) {
  char number[24];  // room for any size_t, though the tests stay below 10^7
  std::snprintf(number, sizeof number, "%07zu ", i);
  return number + std::string(kLineBytes - 9, static_cast<char>('a' + i % 26)) + '\n';
}

std::string Lines(std::size_t count) {
  std::string all;
  for (std::size_t i = 0; i < count; ++i) all += Line(i);
  return all;
}

// A child process whose console is a pipe of one page that nobody reads
// until the child says its lines are written.
class StoppedReader : public ::testing::Test {
 protected:
  // Runs body in the child with the writer on the pipe; body writes its
  // lines, calls Written(), then goes on and ends the child.
  template <typename Body>
  void Start(Body body) {
    int out[2], written[2];
    ASSERT_EQ(pipe(out), 0);
    ASSERT_EQ(pipe(written), 0);
    ASSERT_GT(fcntl(out[1], F_SETPIPE_SZ, 4096), 0);
    std::fflush(stdout);  // the child's exit must not write the test's lines again
    child_ = fork();
    ASSERT_GE(child_, 0);
    if (child_ == 0) {
      close(out[0]);
      close(written[0]);
      dup2(out[1], STDOUT_FILENO);
      close(out[1]);
      written_ = written[1];
      console::Open();
      body();
      std::_Exit(3);  // body ends the child itself
    }
    close(written[1]);
    out_ = out[0];
    char sign;
    // The writes never waited for the reader.
    ASSERT_EQ(read(written[0], &sign, 1), 1);
    close(written[0]);
    // The child's non-blocking writes went through a description of its own.
    EXPECT_EQ(fcntl(out[1], F_GETFL) & O_NONBLOCK, 0);
    close(out[1]);
  }

  // In the child.
  static void Written() {
    if (write(written_, "x", 1) != 1) std::_Exit(2);
    close(written_);
  }

  // Everything the child writes, read from now on until it ends.
  std::string ReadAll() {
    std::string got;
    char chunk[65536];
    for (ssize_t n; (n = read(out_, chunk, sizeof chunk)) > 0;) got.append(chunk, static_cast<std::size_t>(n));
    close(out_);
    return got;
  }

  // The child's exit status; a child that has not ended within limit_s is
  // killed and fails the test.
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

  pid_t child_ = -1;
  int out_ = -1;
  static int written_;
};

int StoppedReader::written_ = -1;

TEST_F(StoppedReader, PastTheBoundLaterLinesAreDroppedAndCounted) {
  // A constant, which the child's lambda reads without capturing it.
  constexpr std::size_t lines = console::kMaxPendingBytes / kLineBytes + 100;
  Start([] {
    for (std::size_t i = 0; i < lines; ++i) *console::Destination() << Line(i);
    Written();
    // What the viewer's timer does between frames.
    while (!console::WriteSome()) {
      pollfd p{STDOUT_FILENO, POLLOUT, 0};
      poll(&p, 1, -1);
    }
    *console::Destination() << "after" << std::endl;
    std::exit(0);  // the rest goes out at exit
  });
  const std::string got = ReadAll();
  EXPECT_EQ(Status(60), 0);

  std::size_t kept = 0;
  while (kept < lines && got.compare(kept * kLineBytes, kLineBytes, Line(kept)) == 0) ++kept;
  // Nothing went while the unread lines stayed under the bound.
  EXPECT_GT(kept * kLineBytes, console::kMaxPendingBytes - kLineBytes);
  ASSERT_LT(kept, lines);
  char notice[160];
  std::snprintf(notice, sizeof notice, msg::kConsoleLinesDroppedFormat, lines - kept);
  EXPECT_EQ(got.substr(kept * kLineBytes), std::string(notice) + "\nafter\n");
}

TEST_F(StoppedReader, AtTheEndAReaderThatStaysStoppedLosesTheRest) {
  constexpr std::size_t kLines = 100;
  Start([] {
    *console::Destination() << Lines(kLines) << std::flush;
    Written();
    // As the viewer's quit does.
    console::WriteAll();
    std::exit(0);
  });
  // Bounded by kFinishMs; the limit only says it does not hang.
  EXPECT_EQ(Status(60), 0);
  const std::string got = ReadAll();
  // What the pipe's page took before the reader stopped, byte for byte.
  EXPECT_GT(got.size(), 0u);
  EXPECT_LE(got.size(), 4096u);
  EXPECT_EQ(got, Lines(kLines).substr(0, got.size()));
}

}  // namespace
