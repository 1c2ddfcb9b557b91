// What turns drawn frames into files: each output format is one of these.
// Encoding is split from adding so that frames are encoded on many threads
// at once (FramePipeline) and still reach the file in their order.
#pragma once

#include <string>
#include <vector>

// A drawn picture: RGBA bytes, bottom row first, as glReadPixels gives them.
struct Frame {
  int index = 0;
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;
};

// Why a file could not be written: its name and the reason.
struct WriteError {
  std::string name;
  std::string reason;
};

class FrameWriter {
 public:
  virtual ~FrameWriter() = default;
  // Any thread, several at once, frames in any order: the frame's bytes
  // as Add takes them.
  virtual bool Encode(const Frame& frame, std::vector<unsigned char>* bytes, WriteError* error) const = 0;
  // One call at a time, frame 0 first, then 1, ....
  virtual bool Add(int index, std::vector<unsigned char> bytes, WriteError* error) = 0;
  // After the last Add: writes what is still to be written.
  virtual bool Finish(WriteError* error) = 0;
  // About the most memory one Encode takes, the frame's own pixels
  // included, in bytes a pixel: how many frames may be encoded at once.
  virtual int EncodingBytesPerPixel() const = 0;
};
