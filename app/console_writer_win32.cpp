// Windows has no non-blocking writes on a console or an anonymous pipe, so
// a thread of the writer's own makes the blocking WriteFile calls on the
// standard output handle, byte for byte; the window's thread only appends
// lines to memory and never waits for the reader.
#include "app/console_writer.h"

#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <ostream>
#include <streambuf>
#include <string>
#include <thread>

#include "text/console.h"
#include "text/messages.h"

namespace console {

namespace {

// The most one WriteFile call is given; the rest waits for the next. A
// pipe's buffer takes a small write whole, where a larger one may wait in
// full for the reader (under Wine), and be lost in full at the end.
constexpr std::size_t kChunkBytes = 4096;

using Clock = std::chrono::steady_clock;

class Writer : public std::streambuf {
 public:
  Writer() : out_(GetStdHandle(STD_OUTPUT_HANDLE)) {
    // No standard output (a program started without one): nobody can read.
    gone_ = out_ == nullptr || out_ == INVALID_HANDLE_VALUE;
    // Never joined: at the end the program goes without waiting for it
    // past kFinishMs, and ExitProcess ends it wherever it waits.
    if (!gone_) std::thread([this] { Run(); }).detach();
  }

  bool WriteSome() {
    std::lock_guard<std::mutex> lock(mutex_);
    return Drained();
  }

  void WriteAll() {
    std::unique_lock<std::mutex> lock(mutex_);
    CommitLocked();  // a last line without its newline
    if (dropped_ > 0) {
      AppendLocked(DroppedLine());
      dropped_ = 0;  // the exit handler comes here again
    }
    // One deadline for every end: the exit handler after Quit gets no more.
    if (!finishing_) {
      finishing_ = true;
      finishBy_ = Clock::now() + std::chrono::milliseconds(kFinishMs);
    }
    wake_.notify_one();
    drained_.wait_until(lock, finishBy_, [this] { return Drained(); });
  }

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

  int sync() override { return 0; }  // the thread writes whole lines as they come

 private:
  // Whether nothing waits: every byte written, or the reader is gone.
  bool Drained() const { return gone_ || head_ == pending_.size(); }

  void Commit() {
    std::lock_guard<std::mutex> lock(mutex_);
    CommitLocked();
  }

  void CommitLocked() {
    if (line_.empty()) return;
    if (!gone_) {
      if (dropped_ > 0) {
        const std::string notice = DroppedLine();
        if (Fits(notice.size() + line_.size())) {
          AppendLocked(notice);
          dropped_ = 0;
        }
      }
      if (dropped_ == 0 && Fits(line_.size())) {
        AppendLocked(line_);
      } else {
        ++dropped_;
      }
    }
    line_.clear();
    wake_.notify_one();
  }

  // Bytes handed to WriteFile and not yet written count as waiting.
  bool Fits(std::size_t more) const { return pending_.size() - head_ + more <= kMaxPendingBytes; }

  void AppendLocked(const std::string& bytes) {
    // The written front goes once it is the larger part; the thread's
    // chunk is a copy, and head_ moves with the bytes.
    if (head_ > 0 && head_ >= pending_.size() / 2) {
      pending_.erase(0, head_);
      head_ = 0;
    }
    pending_ += bytes;
  }

  std::string DroppedLine() const {
    char line[160];
    std::snprintf(line, sizeof line, msg::kConsoleLinesDroppedFormat, dropped_);
    return std::string(line) + '\n';
  }

  // The writer thread: takes a chunk, writes it without the lock, moves on.
  void Run() {
    std::string chunk;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return head_ < pending_.size(); });
      chunk.assign(pending_, head_, kChunkBytes);
      // Whole lines where they fit: a console is not handed half of a
      // two-byte character.
      const std::size_t end = chunk.rfind('\n');
      if (chunk.size() == kChunkBytes && end != std::string::npos) chunk.resize(end + 1);
      lock.unlock();
      std::size_t done = 0;
      bool failed = false;
      while (done < chunk.size() && !failed) {
        DWORD n = 0;
        failed = !WriteFile(out_, chunk.data() + done, static_cast<DWORD>(chunk.size() - done), &n,
                            nullptr);
        done += n;
      }
      lock.lock();
      head_ += done;
      if (failed) {
        // The reader is gone (a broken pipe) or the console went: nobody
        // can read these lines or later ones.
        gone_ = true;
        pending_.clear();
        head_ = 0;
      } else if (head_ == pending_.size()) {
        pending_.clear();  // all written: the buffer keeps its capacity
        head_ = 0;
      }
      if (Drained()) drained_.notify_all();
      if (gone_) return;
    }
  }

  const HANDLE out_;
  std::mutex mutex_;
  std::condition_variable wake_;     // lines came for the thread
  std::condition_variable drained_;  // the thread wrote all that waited
  // The window's thread alone:
  std::string line_;  // the line being written, up to its newline
  bool finishing_ = false;
  Clock::time_point finishBy_;
  // Under mutex_:
  std::string pending_;  // whole lines the reader has not taken, from head_
  std::size_t head_ = 0;
  std::size_t dropped_ = 0;
  bool gone_ = false;
};

// Never destroyed: lines may be written until the very end.
Writer* writer = nullptr;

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
