// GIF output: with --frames an animation that loops for ever, each frame
// with its own palette (snap/picture/palette.h), shown for a delay in hundredths
// of a second; without, a single picture. The file is built in memory and
// written whole at the end.
#pragma once

#include <string>
#include <vector>

#include "snap/picture/frame_writer.h"

// The delay GIF stores for a rate: 100 / fps hundredths, rounded to the
// nearest (30 fps plays as 3 hundredths, 33.3 a second).
int GifDelayHundredths(double fps);

class GifWriter : public FrameWriter {
 public:
  // fps 0: a single picture, no loop and no delay.
  GifWriter(const std::string& output, int width, int height, double fps);

  bool Encode(const Frame& frame, std::vector<unsigned char>* bytes, WriteError* error) const override;
  bool Add(int index, std::vector<unsigned char> bytes, WriteError* error) override;
  bool Finish(WriteError* error) override;
  // The frame, its indices and the compressed block.
  int EncodingBytesPerPixel() const override { return 6; }

 private:
  std::string output_;
  int delay_;
  bool animated_;
  std::vector<unsigned char> file_;
};
