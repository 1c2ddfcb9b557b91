// PNG encoding of a picture read back from OpenGL, streamed: the rows are
// read a band at a time and the file's bytes leave as libpng makes them,
// so neither the whole picture nor the whole file is held in memory. The
// frames that workers encode in memory go through the same encoder, so a
// file's bytes do not depend on the way it was made.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

// Fills rgba with count rows of the picture, RGBA, starting at row bottom
// (counted from the bottom) and going up, bottom row first, as glReadPixels
// gives them.
using PngRowReader = std::function<void(int bottom, int count, unsigned char* rgba)>;
// Takes the file's next bytes; false stops the encoding.
using PngByteWriter = std::function<bool(const unsigned char* bytes, std::size_t size)>;

// Writes the PNG file of a width x height picture top row first. Without
// alpha the file is RGB, as the viewer's picture has no alpha channel;
// with it (--transparent) RGBA. False when libpng fails or write returns
// false.
bool WritePng(int width, int height, bool alpha, const PngRowReader& read,
              const PngByteWriter& write);

// The rows of a width-pixel picture held in memory as RGBA bytes, bottom
// row first; the reader refers to them, it does not copy them.
PngRowReader RowsInMemory(const std::vector<unsigned char>& rgbaBottomUp, int width);

// The whole file in memory, for a picture held in memory: the bytes
// WritePng streams. Empty when encoding fails.
std::vector<unsigned char> EncodePng(const std::vector<unsigned char>& rgbaBottomUp, int width,
                                     int height, bool alpha);
