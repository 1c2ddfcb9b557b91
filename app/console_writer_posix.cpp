#include "app/console_writer.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <GL/freeglut.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <streambuf>
#include <string>

#include "text/console.h"
#include "text/messages.h"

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

using Clock = std::chrono::steady_clock;

class Writer : public std::streambuf {
 public:
  Writer() { Choose(); }

  bool WriteSome() {
    while (head_ < pending_.size()) {
      if (way_ == Way::kPolled && !Writable(0)) return false;
      const ssize_t n = Put(pending_.data() + head_, pending_.size() - head_);
      if (n > 0) {
        head_ += static_cast<std::size_t>(n);
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        return false;
      } else {
        // The reader is gone (EPIPE) or the terminal hung up: nobody can
        // read these lines or later ones.
        gone_ = true;
        Discard();
      }
    }
    Discard();  // all written: the buffer keeps its capacity
    return true;
  }

  void WriteAll() {
    Commit();  // a last line without its newline
    if (dropped_ > 0) {
      Append(DroppedLine());
      dropped_ = 0;  // the exit handler comes here again
    }
    // One deadline for every end: the exit handler after Quit gets no more.
    if (!finishing_) {
      finishing_ = true;
      finishBy_ = Clock::now() + std::chrono::milliseconds(kFinishMs);
    }
    while (!WriteSome() && !gone_) {
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(finishBy_ - Clock::now()).count();
      if (left <= 0 || !Writable(static_cast<int>(left))) break;
    }
  }

  bool Waiting() const { return head_ < pending_.size(); }

 protected:
  int_type overflow(int_type ch) override {
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    line_ += traits_type::to_char_type(ch);
    if (ch == '\n') Commit();
    return ch;
  }

  std::streamsize xsputn(const char* s, std::streamsize n) override {
    for (std::streamsize i = 0; i < n; ++i) overflow(traits_type::to_int_type(s[i]));
    return n;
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

  void Commit() {
    if (line_.empty()) return;
    // What the reader took since the last try makes room before a line is
    // dropped for want of it.
    if (Waiting()) WriteSome();
    if (!gone_) {
      if (dropped_ > 0) {
        const std::string notice = DroppedLine();
        if (Fits(notice.size() + line_.size())) {
          Append(notice);
          dropped_ = 0;
        }
      }
      if (dropped_ == 0 && Fits(line_.size())) {
        Append(line_);
      } else {
        ++dropped_;
      }
    }
    line_.clear();
    if (!WriteSome()) RetryLater();
  }

  bool Fits(std::size_t more) const { return pending_.size() - head_ + more <= kMaxPendingBytes; }

  void Append(const std::string& bytes) {
    // The written front goes once it is the larger part.
    if (head_ > 0 && head_ >= pending_.size() / 2) {
      pending_.erase(0, head_);
      head_ = 0;
    }
    pending_ += bytes;
  }

  void Discard() {
    pending_.clear();
    head_ = 0;
  }

  std::string DroppedLine() const {
    char line[160];
    std::snprintf(line, sizeof line, msg::kConsoleLinesDroppedFormat, dropped_);
    return std::string(line) + '\n';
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
  std::string line_;     // the line being written, up to its newline
  std::string pending_;  // whole lines the reader has not taken, from head_
  std::size_t head_ = 0;
  std::size_t dropped_ = 0;
  bool gone_ = false;
  bool retrying_ = false;
  bool finishing_ = false;
  Clock::time_point finishBy_;
};

// Never destroyed: lines may be written until the very end.
Writer* writer = nullptr;

void Writer::Tick(int) {
  writer->retrying_ = false;
  if (!writer->WriteSome()) writer->RetryLater();
}

}  // namespace

void Open() {
  if (writer) return;
  writer = new Writer;
  // Never destroyed either: lines may be written until the very end.
  SetDestination(new std::ostream(writer));
  std::atexit([] { WriteAll(); });
}

bool WriteSome() { return !writer || writer->WriteSome(); }

void WriteAll() {
  if (writer) writer->WriteAll();
}

}  // namespace console
