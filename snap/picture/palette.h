// Colour reduction for GIF: each frame its own palette of at most 256
// colours, chosen by median cut, without dithering (dither would make the
// pattern crawl from frame to frame and the file larger).
#pragma once

#include <vector>

#include "snap/picture/frame_writer.h"

struct IndexedPicture {
  // Red, green, blue of each palette entry.
  std::vector<unsigned char> palette;
  // One palette index a pixel, top row first (as GIF stores rows).
  std::vector<unsigned char> indices;
};

// The frame's colours; alpha is ignored. A frame of 256 colours or fewer
// keeps them exactly; in any other no channel of a pixel is more than 24
// levels off.
IndexedPicture ReduceColours(const Frame& frame);
