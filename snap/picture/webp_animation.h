// WebP output, lossless, so that every frame is the PNG's picture pixel
// for pixel: with --frames an animation that loops for ever, each frame
// shown for a duration in milliseconds; without, a single picture. Each
// frame is a whole picture encoded on its own, so frames encode in
// parallel; the encoded frames are held until the end, where they are put
// into one file and written whole.
#pragma once

#include <string>
#include <vector>

#include "snap/picture/frame_writer.h"

// The duration WebP stores for a rate: 1000 / fps milliseconds, rounded to
// the nearest (30 fps plays as 33 ms).
int WebpDurationMs(double fps);

class WebpWriter : public FrameWriter {
 public:
  // fps 0: a single picture, no animation.
  WebpWriter(const std::string& output, int width, int height, double fps)
      : output_(output), width_(width), height_(height), fps_(fps) {}

  bool Encode(const Frame& frame, std::vector<unsigned char>* bytes, WriteError* error) const override;
  bool Add(int index, std::vector<unsigned char> bytes, WriteError* error) override;
  bool Finish(WriteError* error) override;

 private:
  std::string output_;
  int width_, height_;
  double fps_;
  std::vector<std::vector<unsigned char>> frames_;
};
