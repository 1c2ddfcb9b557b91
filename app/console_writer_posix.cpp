#include "app/console_backlog.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <GL/freeglut.h>

#include <cerrno>
#include <chrono>
#include <string>

namespace console {

namespace {

// While lines wait, another write is tried this often.
constexpr unsigned kRetryMs = 10;

enum class Way {
  kPrivate,   // our own non-blocking description of a terminal or pipe
  kSocket,    // send() that does not wait
  kBlocking,  // a regular file: writes never wait for a reader
  kPolled,    // no description of our own: written only when poll says so
};

class Writer : public LineWriter {
 public:
  Writer() { Choose(); }

  bool WriteSome() override {
    while (!backlog_.Drained()) {
      if (way_ == Way::kPolled && !Writable(0)) return false;
      const ssize_t n = Put(backlog_.Front(), backlog_.Waiting());
      if (n > 0) {
        backlog_.Took(static_cast<std::size_t>(n));
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        return false;
      } else {
        // The reader is gone (EPIPE) or the terminal hung up.
        backlog_.ReaderGone();
      }
    }
    return true;
  }

  void WriteAll() override {
    CommitRest();
    backlog_.AddDroppedCount();
    const Clock::time_point finishBy = FinishBy();
    while (!WriteSome()) {
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(finishBy - Clock::now()).count();
      if (left <= 0 || !Writable(static_cast<int>(left))) break;
    }
  }

 protected:
  void Commit(const std::string& line) override {
    // What the reader took since the last try makes room before a line is
    // dropped for want of it.
    if (!backlog_.Drained()) WriteSome();
    backlog_.Add(line);
    if (!WriteSome()) RetryLater();
  }

  int sync() override {
    if (!WriteSome()) RetryLater();
    return 0;
  }

 private:
  void Choose() {
    struct stat st {};
    if (fstat(STDOUT_FILENO, &st) != 0 || S_ISREG(st.st_mode) || S_ISBLK(st.st_mode)) {
      way_ = Way::kBlocking;
      return;
    }
    if (S_ISSOCK(st.st_mode)) {
      way_ = Way::kSocket;
      return;
    }
    // Setting O_NONBLOCK on fd 1 would set it for the shell and every other
    // program sharing the terminal or pipe; opening the file again gives a
    // description of our own to set it on.
    const int fd = open("/proc/self/fd/1", O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat again {};
    if (fd >= 0 && fstat(fd, &again) == 0 && again.st_dev == st.st_dev &&
        again.st_ino == st.st_ino && again.st_rdev == st.st_rdev) {
      fd_ = fd;
      way_ = Way::kPrivate;
      return;
    }
    if (fd >= 0) close(fd);
    way_ = Way::kPolled;
  }

  ssize_t Put(const char* bytes, std::size_t n) {
    switch (way_) {
      case Way::kSocket: return send(fd_, bytes, n, MSG_DONTWAIT | MSG_NOSIGNAL);
      // A write of at most PIPE_BUF bytes fits once poll said so (for a pipe).
      case Way::kPolled: return write(fd_, bytes, n < PIPE_BUF ? n : PIPE_BUF);
      default: return write(fd_, bytes, n);
    }
  }

  // Whether the reader takes more, waiting up to timeout_ms.
  bool Writable(int timeout_ms) const {
    pollfd p{fd_, POLLOUT, 0};
    int r;
    while ((r = poll(&p, 1, timeout_ms)) < 0 && errno == EINTR) {
    }
    return r > 0;  // POLLERR and POLLHUP too: the write then says why
  }

  static void Tick(int);

  void RetryLater() {
    // GLUT's timers run between frames; before glutInit the next line tries.
    if (retrying_ || !glutGet(GLUT_INIT_STATE)) return;
    retrying_ = true;
    glutTimerFunc(kRetryMs, Tick, 0);
  }

  int fd_ = STDOUT_FILENO;
  Way way_ = Way::kBlocking;
  Backlog backlog_;
  bool retrying_ = false;
};

// The one writer, for GLUT's timer.
Writer* writer = nullptr;

void Writer::Tick(int) {
  writer->retrying_ = false;
  if (!writer->WriteSome()) writer->RetryLater();
}

}  // namespace

LineWriter* NewWriter() {
  writer = new Writer;
  return writer;
}

}  // namespace console
