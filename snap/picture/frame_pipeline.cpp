#include "snap/picture/frame_pipeline.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "snap/output/replace_file.h"

namespace {

// The memory the encoders in flight may take together: a large picture's
// frames are encoded by fewer workers at once, so that a machine of many
// cores takes no more memory than one of a few.
constexpr long long kEncodingBudgetBytes = 1LL << 30;

}  // namespace

FramePipeline::FramePipeline(FrameWriter& writer, long long pixels, int workers) : writer_(writer) {
  if (workers < 1) {
    const long long perFrame = std::max(1LL, pixels) * writer.EncodingBytesPerPixel();
    const long long fit = std::max(1LL, kEncodingBudgetBytes / perFrame);
    workers = static_cast<int>(std::min<long long>(std::max(1u, std::thread::hardware_concurrency()), fit));
  }
  // Enough that no worker waits for the drawing thread, few enough that a
  // large picture's frames do not pile up while one slow frame holds the
  // order.
  limit_ = workers + 2;
  // The workers start with the clean-up signals blocked and keep them so.
  HoldCleanUpSignals hold;
  for (int i = 0; i < workers; ++i) threads_.emplace_back(&FramePipeline::Work, this);
}

FramePipeline::~FramePipeline() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (std::thread& t : threads_) t.join();
}

bool FramePipeline::Push(Frame frame) {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    AddReady(lock);
    if (thrown_) std::rethrow_exception(thrown_);
    if (failed_) return false;
    if (inFlight_ < limit_) break;
    // Full: the next frame to add is among those in flight.
    changed_.wait(lock, [this] { return encoded_.count(nextToAdd_) > 0; });
  }
  ++inFlight_;
  waiting_.push_back(std::move(frame));
  changed_.notify_all();
  return true;
}

void FramePipeline::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    if (waiting_.empty()) return;  // stopping, and nothing left
    Frame frame = std::move(waiting_.front());
    waiting_.pop_front();
    Encoded result;
    if (!failed_) {
      lock.unlock();
      // An exception would end the program from this thread: it is thrown
      // again on the caller's, in the frame's order.
      try {
        result.ok = writer_.Encode(frame, &result.bytes, &result.error);
      } catch (...) {
        result = Encoded();
        result.thrown = std::current_exception();
      }
      frame.rgba = std::vector<unsigned char>();  // give the pixels back before waiting
      lock.lock();
    }
    encoded_[frame.index] = std::move(result);
    changed_.notify_all();
  }
}

void FramePipeline::AddReady(std::unique_lock<std::mutex>& lock) {
  for (auto next = encoded_.find(nextToAdd_); next != encoded_.end();
       next = encoded_.find(nextToAdd_)) {
    Encoded result = std::move(next->second);
    encoded_.erase(next);
    if (!failed_ && result.thrown) {
      failed_ = true;
      thrown_ = result.thrown;
    } else if (!failed_) {
      WriteError error = result.error;
      bool ok = result.ok;
      if (ok) {
        lock.unlock();
        ok = writer_.Add(nextToAdd_, std::move(result.bytes), &error);
        lock.lock();
      }
      if (!ok) {
        failed_ = true;
        error_ = error;
      }
    }
    ++nextToAdd_;
    --inFlight_;
  }
}

bool FramePipeline::Finish(WriteError* error) {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    AddReady(lock);
    if (inFlight_ == 0) break;
    changed_.wait(lock, [this] { return encoded_.count(nextToAdd_) > 0; });
  }
  if (thrown_) std::rethrow_exception(thrown_);
  if (failed_) {
    *error = error_;
    return false;
  }
  lock.unlock();
  return writer_.Finish(error);
}
