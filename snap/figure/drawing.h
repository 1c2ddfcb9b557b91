// A picture as vectors, in the pixels of the picture it stands for (y down):
// filled polygons and lines painted in order, then a colour ramp and the
// texts. The SVG and PDF encoders write it; the scene builds it.
#pragma once

#include <array>
#include <string>
#include <vector>

using Rgb = std::array<unsigned char, 3>;

struct DrawnShape {
  // 2: a line of lineWidth pixels; 3 to 5: a filled polygon.
  int corners = 0;
  double x[5];
  double y[5];
  // A line's colour, a polygon's flat one: the mean of its corners'.
  Rgb rgb;
  // A polygon's corners' own colours, for a format that shades smoothly.
  Rgb cornerRgb[5];
  double lineWidth = 0.0;
};

struct DrawnText {
  double x = 0.0;  // where the anchor sits
  double y = 0.0;  // the baseline
  // 0: x is the text's left end, 0.5 its middle, 1 its right end.
  double anchor = 0.0;
  // The height in pixels of the font's line (ascent to descent), as the
  // pictures' label font takes it; the encoders turn it into an em size.
  double size = 0.0;
  std::string text;   // UTF-8
  Rgb rgb;
};

// A rectangle filled with colours from its top row to its bottom row.
struct DrawnRamp {
  bool shown = false;
  double x = 0.0, y = 0.0, width = 0.0, height = 0.0;
  std::vector<Rgb> topToBottom;
};

struct Drawing {
  int width = 0;
  int height = 0;
  // False: transparent.
  bool background = true;
  Rgb backgroundRgb{};
  std::vector<DrawnShape> shapes;
  DrawnRamp ramp;
  std::vector<DrawnText> texts;
  // The font family the texts are set in.
  std::string font = "DejaVu Sans";
};

// DejaVu Sans's em (2048 units) over its line from ascent to descent
// (1901 + 483 units): the em size of a line size pixels high.
inline constexpr double kLabelEmPerLine = 2048.0 / 2384.0;

// The drawing as an SVG document, texts as <text>.
std::vector<unsigned char> EncodeSvg(const Drawing& drawing);
// As a PDF of one page, a point a pixel, through cairo, texts as text, the
// polygons shaded smoothly between their corners' colours as GL shades
// them (each run of polygons between two lines one mesh shading, painted in
// order); empty when cairo fails.
std::vector<unsigned char> EncodePdf(const Drawing& drawing);
