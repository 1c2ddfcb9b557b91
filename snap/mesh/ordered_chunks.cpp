#include "snap/mesh/ordered_chunks.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "snap/output/replace_file.h"

namespace {

// More threads than this make text faster than a disk takes it.
constexpr unsigned kMostThreads = 8;

class Chunks {
 public:
  Chunks(int count, int slots, const ChunkMaker& make)
      : count_(count), make_(make), buffers_(static_cast<std::size_t>(slots)),
        ready_(static_cast<std::size_t>(slots), false) {}

  // A maker thread: the next chunk nobody has taken, into its slot, once
  // the writer has let go of the slot's previous chunk.
  void Make() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      const int k = nextToMake_;
      if (stopped_ || k >= count_) return;
      ++nextToMake_;
      changed_.wait(lock, [&] { return stopped_ || k < written_ + Slots(); });
      if (stopped_) return;
      lock.unlock();
      std::vector<unsigned char>& buffer = buffers_[Slot(k)];
      std::exception_ptr thrown;
      try {
        make_(k, buffer);
      } catch (...) {
        thrown = std::current_exception();
      }
      lock.lock();
      if (thrown) {
        if (!thrown_) thrown_ = thrown;
        stopped_ = true;
      }
      ready_[Slot(k)] = true;
      changed_.notify_all();
    }
  }

  // The calling thread: each chunk in order as it is made.
  bool WriteAll(const ChunkWriter& write) {
    for (int k = 0; k < count_; ++k) {
      std::vector<unsigned char>* buffer = nullptr;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return stopped_ || ready_[Slot(k)]; });
        if (stopped_) return false;
        buffer = &buffers_[Slot(k)];
      }
      const bool ok = write(buffer->data(), buffer->size());
      std::lock_guard<std::mutex> lock(mutex_);
      ready_[Slot(k)] = false;
      written_ = k + 1;
      if (!ok) stopped_ = true;
      changed_.notify_all();
      if (!ok) return false;
    }
    return true;
  }

  void Stop() {
    std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = true;
    changed_.notify_all();
  }

  std::exception_ptr thrown() const { return thrown_; }

 private:
  int Slots() const { return static_cast<int>(buffers_.size()); }
  std::size_t Slot(int k) const { return static_cast<std::size_t>(k % Slots()); }

  const int count_;
  const ChunkMaker& make_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::vector<unsigned char>> buffers_;
  std::vector<bool> ready_;
  int nextToMake_ = 0;
  int written_ = 0;  // chunks [0, written_) are written, their slots free
  bool stopped_ = false;
  std::exception_ptr thrown_;
};

}  // namespace

bool WriteChunksInOrder(int count, const ChunkMaker& make, const ChunkWriter& write, int threads) {
  if (threads < 1) threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads));
  threads = std::max(1, std::min(threads, count));
  // Two slots a thread: each has one to fill while the writer empties another.
  Chunks chunks(count, 2 * threads, make);
  std::vector<std::thread> makers;
  {
    // The makers never take the clean-up signals: the writing thread does.
    HoldCleanUpSignals hold;
    try {
      for (int t = 0; t < threads; ++t) makers.emplace_back(&Chunks::Make, &chunks);
    } catch (...) {
      chunks.Stop();
      for (std::thread& m : makers) m.join();
      throw;
    }
  }
  bool ok = false;
  try {
    ok = chunks.WriteAll(write);
  } catch (...) {
    chunks.Stop();
    for (std::thread& m : makers) m.join();
    throw;
  }
  chunks.Stop();
  for (std::thread& m : makers) m.join();
  if (chunks.thrown()) std::rethrow_exception(chunks.thrown());
  return ok;
}
