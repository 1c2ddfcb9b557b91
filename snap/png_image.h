// PNG encoding of a picture read back from OpenGL, streamed: the rows are
// read a band at a time and the file's bytes leave as libpng makes them,
// so neither the whole picture nor the whole file is held in memory.
#pragma once

#include <cstddef>
#include <functional>

// Fills rgba with count rows of the picture, RGBA, starting at row bottom
// (counted from the bottom) and going up, bottom row first, as glReadPixels
// gives them.
using PngRowReader = std::function<void(int bottom, int count, unsigned char* rgba)>;
// Takes the file's next bytes; false stops the encoding.
using PngByteWriter = std::function<bool(const unsigned char* bytes, std::size_t size)>;

// Writes the PNG file of a width x height picture top row first and
// without the alpha channel, which the viewer's picture does not use. False
// when libpng fails or write returns false.
bool WritePng(int width, int height, const PngRowReader& read, const PngByteWriter& write);
