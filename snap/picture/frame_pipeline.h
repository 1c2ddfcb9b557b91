// Encoding frames on every core while the next ones are drawn: the caller
// (the one thread that draws with OpenGL) pushes frames, workers encode
// them, and the caller hands the encoded frames to the writer in order. At
// most a fixed number of frames are in flight, drawn but not yet added, so
// memory stays bounded however long the sequence. Files are written on the
// caller's thread alone, the one that takes the clean-up signals
// (snap/output/replace_file.h); the workers never take them.
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "snap/picture/frame_writer.h"

class FramePipeline {
 public:
  // Frames of pixels pixels each. workers 0: one a core, as many as the
  // writer's encoders fit in a fixed budget of memory, at least one.
  FramePipeline(FrameWriter& writer, long long pixels, int workers = 0);
  ~FramePipeline();
  FramePipeline(const FramePipeline&) = delete;
  FramePipeline& operator=(const FramePipeline&) = delete;

  // Adds the frames encoded by now and waits while the pipeline is full.
  // False once a frame has failed; the caller then stops drawing and calls
  // Finish for the error. What an encoder threw is thrown here or by Finish.
  bool Push(Frame frame);
  // Adds every pushed frame as it is encoded, stops the workers and
  // finishes the writer; the first error in frame order.
  bool Finish(WriteError* error);

 private:
  void Work();
  // With lock held: adds the encoded frames that are next in order.
  void AddReady(std::unique_lock<std::mutex>& lock);

  FrameWriter& writer_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Frame> waiting_;
  // An encoded frame, or why it could not be encoded: an error, or what
  // the encoder threw (memory that ran out).
  struct Encoded {
    bool ok = false;
    std::vector<unsigned char> bytes;
    WriteError error;
    std::exception_ptr thrown;
  };
  std::map<int, Encoded> encoded_;
  int limit_;
  int inFlight_ = 0;
  int nextToAdd_ = 0;
  bool stopping_ = false;
  bool failed_ = false;
  WriteError error_;
  std::exception_ptr thrown_;
  std::vector<std::thread> threads_;
};
