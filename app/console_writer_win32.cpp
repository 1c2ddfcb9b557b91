// Windows has no non-blocking writes on a console or an anonymous pipe, so
// a thread of the writer's own makes the blocking WriteFile calls on the
// standard output handle, byte for byte; the window's thread only appends
// lines to memory and never waits for the reader.
#include <windows.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "app/console_backlog.h"

namespace console {

namespace {

// The most one WriteFile call is given; the rest waits for the next. A
// pipe's buffer takes a small write whole, where a larger one may wait in
// full for the reader (under Wine), and be lost in full at the end.
constexpr std::size_t kChunkBytes = 4096;

class Writer : public LineWriter {
 public:
  Writer() : out_(GetStdHandle(STD_OUTPUT_HANDLE)) {
    // No standard output (a program started without one): nobody can read.
    if (out_ == nullptr || out_ == INVALID_HANDLE_VALUE) {
      backlog_.ReaderGone();
      return;
    }
    // Never joined: at the end the program goes without waiting for it
    // past kFinishMs, and ExitProcess ends it wherever it waits.
    std::thread([this] { Run(); }).detach();
  }

  bool WriteSome() override {
    std::lock_guard<std::mutex> lock(mutex_);
    return backlog_.Drained();
  }

  void WriteAll() override {
    CommitRest();
    std::unique_lock<std::mutex> lock(mutex_);
    backlog_.AddDroppedCount();
    wake_.notify_one();
    drained_.wait_until(lock, FinishBy(), [this] { return backlog_.Drained(); });
  }

 protected:
  void Commit(const std::string& line) override {
    std::lock_guard<std::mutex> lock(mutex_);
    backlog_.Add(line);
    wake_.notify_one();
  }

  int sync() override { return 0; }  // the thread writes whole lines as they come

 private:
  // The writer thread: takes a chunk, writes it without the lock, moves on.
  void Run() {
    std::string chunk;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return !backlog_.Drained(); });
      chunk.assign(backlog_.Front(), std::min(backlog_.Waiting(), kChunkBytes));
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
      // The chunk is a copy: what the thread wrote is the backlog's front.
      backlog_.Took(done);
      // A broken pipe, or the console went.
      if (failed) backlog_.ReaderGone();
      if (backlog_.Drained()) drained_.notify_all();
      if (backlog_.Gone()) return;
    }
  }

  const HANDLE out_;
  std::mutex mutex_;
  std::condition_variable wake_;     // lines came for the thread
  std::condition_variable drained_;  // the thread wrote all that waited
  Backlog backlog_;                  // under mutex_
};

}  // namespace

LineWriter* NewWriter() { return new Writer; }

}  // namespace console
