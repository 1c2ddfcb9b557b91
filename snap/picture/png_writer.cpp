/*
 * Encodes each frame to a whole PNG file in memory with Encode, which changes no member, and
 * writes those bytes under the index's name with Add.
 */
#include "snap/picture/png_writer.h"

#include <utility>

#include "snap/output/output_file.h"
#include "snap/picture/png_image.h"
#include "snap/output/output_name.h"
#include "text/snap_messages.h"

std::string PngWriter::Name(int index) const {
  return sequence_ ? SequenceFrameName(output_, index) : output_;
}

bool PngWriter::Encode(const Frame& frame, std::vector<unsigned char>* bytes,
                       WriteError* error) const {
  *bytes = EncodePng(frame.rgba, frame.width, frame.height, alpha_);
  // EncodePng returns no bytes on failure, so empty means failed.
  if (!bytes->empty()) return true;
  *error = {OutputName(Name(frame.index)), msg::kSnapErrEncode};
  return false;
}

bool PngWriter::Add(int index, std::vector<unsigned char> bytes, WriteError* error) {
  return WriteOutputFile(Name(index), bytes, error);
}
