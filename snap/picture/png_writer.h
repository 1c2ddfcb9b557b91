// PNG output of frames encoded in memory: with --frames the numbered files
// of SequenceFrameName, or one PNG file after another on standard output,
// each written whole as soon as its turn comes. (A single picture is
// streamed instead: snap/picture/png_picture.h.)
#pragma once

#include <string>

#include "snap/picture/frame_writer.h"

class PngWriter : public FrameWriter {
 public:
  // sequence: frame k goes to SequenceFrameName(output, k), else each
  // frame to output.
  // alpha: the file keeps the alpha channel.
  PngWriter(const std::string& output, bool sequence, bool alpha)
      : output_(output), sequence_(sequence), alpha_(alpha) {}

  bool Encode(const Frame& frame, std::vector<unsigned char>* bytes, WriteError* error) const override;
  bool Add(int index, std::vector<unsigned char> bytes, WriteError* error) override;
  bool Finish(WriteError*) override { return true; }
  // The frame, its filtered rows and the file.
  int EncodingBytesPerPixel() const override { return 6; }

 private:
  std::string Name(int index) const;

  std::string output_;
  bool sequence_;
  bool alpha_;
};
