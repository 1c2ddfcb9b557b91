/*
 * Loads a TrueType file into memory and turns UTF-8 text into pixel widths and grey coverage. Load
 * has to succeed before the measuring and drawing methods, which read the parsed face without
 * checking it. TextWidth and Draw advance by the same scaled widths and kerning, so a measured
 * width matches what is drawn.
 */
#include "snap/offscreen/label_font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

// Defined here so that stb_truetype's types stay out of the header.
struct LabelFont::Face {
  stbtt_fontinfo info;
};

namespace {

// The code points of a UTF-8 text (the labels need no more than two bytes
// a character, but any valid text is read).
std::vector<int> CodePoints(const std::string& text) {
  std::vector<int> points;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    int length = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
    // The mask keeps the lead byte's payload bits: for C3 A9, 0xC3 & 0x1f is 3, and (3 << 6) |
    // 0x29 gives 0xE9.
    int point = length == 1 ? c : c & (0x7f >> length);
    for (int k = 1; k < length && i + k < text.size(); ++k) point = (point << 6) | (text[i + k] & 0x3f);
    points.push_back(point);
    i += length;
  }
  return points;
}

}  // namespace

LabelFont::LabelFont() = default;
// The destructor stands where Face is complete, as unique_ptr needs to delete it.
LabelFont::~LabelFont() = default;

bool LabelFont::Load(const std::string& path, std::string* error) {
  // u8path: on Windows the wide name, which any folder can spell.
  std::ifstream file(std::filesystem::u8path(path), std::ios::binary);
  if (!file) {
    *error = std::strerror(errno);
    return false;
  }
  data_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  // The font info points into data_ rather than copying it, so the bytes must stay unchanged as
  // long as the face is used.
  face_ = std::make_unique<Face>();
  const int offset = stbtt_GetFontOffsetForIndex(data_.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&face_->info, data_.data(), offset)) {
    face_.reset();
    *error = "not a TrueType font";
    return false;
  }
  return true;
}

int LabelFont::Ascent(double pixelHeight) const {
  const float scale = stbtt_ScaleForPixelHeight(&face_->info, static_cast<float>(pixelHeight));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &gap);
  return static_cast<int>(std::lround(ascent * scale));
}

int LabelFont::TextWidth(const std::string& text, double pixelHeight) const {
  const float scale = stbtt_ScaleForPixelHeight(&face_->info, static_cast<float>(pixelHeight));
  const std::vector<int> points = CodePoints(text);
  float width = 0.0f;
  for (std::size_t k = 0; k < points.size(); ++k) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&face_->info, points[k], &advance, &bearing);
    width += advance * scale;
    if (k + 1 < points.size())
      width += scale * stbtt_GetCodepointKernAdvance(&face_->info, points[k], points[k + 1]);
  }
  // Rounded up once, after summing fractions, so that a part-covered last pixel counts.
  return static_cast<int>(std::ceil(width));
}

void LabelFont::Draw(const std::string& text, double pixelHeight, int x, int top,
                     Coverage* coverage) const {
  const float scale = stbtt_ScaleForPixelHeight(&face_->info, static_cast<float>(pixelHeight));
  const int baseline = top + Ascent(pixelHeight);
  const std::vector<int> points = CodePoints(text);
  float pen = static_cast<float>(x);
  for (std::size_t k = 0; k < points.size(); ++k) {
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The pen keeps its fraction: at 10.25 the glyph is rasterised shifted by 0.25 and placed from
    // column 10.
    const float shift = pen - std::floor(pen);
    unsigned char* glyph = stbtt_GetCodepointBitmapSubpixel(&face_->info, scale, scale, shift, 0.0f,
                                                            points[k], &w, &h, &xoff, &yoff);
    // yoff counts down from the baseline, so it is negative for a glyph that rises above it.
    const int left = static_cast<int>(std::floor(pen)) + xoff, upper = baseline + yoff;
    for (int gy = 0; gy < h; ++gy) {
      for (int gx = 0; gx < w; ++gx) {
        const int cx = left + gx, cy = upper + gy;
        // Pixels outside the picture are dropped, so text may start or end beyond its edges.
        if (cx < 0 || cy < 0 || cx >= coverage->width || cy >= coverage->height) continue;
        unsigned char& cell = coverage->value[static_cast<std::size_t>(cy) * coverage->width + cx];
        // The larger coverage wins, so that where glyph boxes overlap an empty corner does not
        // erase its neighbour.
        cell = std::max(cell, glyph[gy * w + gx]);
      }
    }
    stbtt_FreeBitmap(glyph, nullptr);
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&face_->info, points[k], &advance, &bearing);
    pen += advance * scale;
    if (k + 1 < points.size())
      pen += scale * stbtt_GetCodepointKernAdvance(&face_->info, points[k], points[k + 1]);
  }
}
