// WebP output, lossless, so that every frame is the PNG's picture pixel
// for pixel: with --frames an animation that loops for ever, each frame
// shown for a duration in milliseconds; without, a single picture. Each
// frame is a whole picture encoded on its own, so frames encode in
// parallel; the encoded frames are held, once each, until the end, where
// the file's header is known and they are written after it.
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
  // The frame, libwebp's ARGB copy and its lossless encoder's tables.
  int EncodingBytesPerPixel() const override { return 18; }

 private:
  std::string output_;
  int width_, height_;
  double fps_;
  // Each frame's image chunks, as the animation holds them.
  std::vector<std::vector<unsigned char>> frames_;
  // Whether a frame has alpha: the canvas says so.
  bool alpha_ = false;
};
