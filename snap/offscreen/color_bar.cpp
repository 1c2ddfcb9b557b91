#include "snap/offscreen/color_bar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "render/draw_surface.h"
#include "render/value_color.h"
#include "scene/viewport.h"
#include "snap/offscreen/label_font.h"

namespace {

// The values labelled: the ramp's ends, its middle and the quarters between.
constexpr int kLabels = 5;
// Ticks, labels and the bar's frame.
constexpr unsigned char kInk[3] = {40, 40, 40};

unsigned char Byte(double unit) {
  return static_cast<unsigned char>(std::lround(std::clamp(unit, 0.0, 1.0) * 255.0));
}

// "-0.5" with a true minus sign (U+2212), as typeset numbers have it.
std::string Label(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  std::string label = text;
  if (label[0] == '-') label = "\xe2\x88\x92" + label.substr(1);
  return label;
}

}  // namespace

bool ColorBar::Make(int height, const std::string& fontPath, std::string* error) {
  LabelFont font;
  if (!font.Load(fontPath, error)) return false;
  // Sizes in proportion to the picture's height, those of the viewer's
  // viewport at its own height.
  const double unit = static_cast<double>(height) / kViewportHeight;
  const auto px = [unit](double size) { return std::max(1, static_cast<int>(std::lround(size * unit))); };
  const double fontHeight = std::max(8.0, 14.0 * unit);
  const int margin = px(10), barWidth = px(18), tick = px(5), gap = px(3);
  int labelWidth = 0;
  for (int k = 0; k < kLabels; ++k) {
    const double value = kRampMin + (kRampMax - kRampMin) * k / (kLabels - 1);
    labelWidth = std::max(labelWidth, font.TextWidth(Label(value), fontHeight));
  }
  width_ = margin + barWidth + tick + gap + labelWidth + margin;
  height_ = height;

  // Rows counted from the top here; an odd number of rows, so that the
  // ends and the middle row hold the ramp's lowest, middle and highest
  // values exactly.
  int barTop = std::max(1, static_cast<int>(std::lround(0.1 * height)));
  int barRows = std::max(1, height - 2 * barTop);
  if (barRows % 2 == 0) --barRows;
  barTop = (height - barRows) / 2;
  const int barLeft = margin;

  Coverage ink{width_, height_, std::vector<unsigned char>(static_cast<std::size_t>(width_) * height_, 0)};
  const auto mark = [&ink](int x, int y) {
    if (x >= 0 && y >= 0 && x < ink.width && y < ink.height) ink.value[static_cast<std::size_t>(y) * ink.width + x] = 255;
  };
  // A frame one pixel outside the bar.
  for (int x = barLeft - 1; x <= barLeft + barWidth; ++x) {
    mark(x, barTop - 1);
    mark(x, barTop + barRows);
  }
  for (int y = barTop - 1; y <= barTop + barRows; ++y) {
    mark(barLeft - 1, y);
    mark(barLeft + barWidth, y);
  }
  const int ascent = font.Ascent(fontHeight);
  for (int k = 0; k < kLabels; ++k) {
    const double value = kRampMin + (kRampMax - kRampMin) * k / (kLabels - 1);
    const int row = barTop + (barRows - 1) - (barRows - 1) * k / (kLabels - 1);
    for (int x = barLeft + barWidth; x < barLeft + barWidth + tick; ++x) mark(x, row);
    // The digits' middle (about two thirds of the ascent) on the tick.
    font.Draw(Label(value), fontHeight, barLeft + barWidth + tick + gap,
              row - static_cast<int>(std::lround(ascent * 0.65)), &ink);
  }

  // The bar opaque, the ink as opaque as it covers, the rest clear.
  rgba_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
  for (int y = 0; y < height_; ++y) {
    // The frames' rows run bottom first.
    unsigned char* out = &rgba_[static_cast<std::size_t>(height_ - 1 - y) * width_ * 4];
    for (int x = 0; x < width_; ++x, out += 4) {
      if (x >= barLeft && x < barLeft + barWidth && y >= barTop && y < barTop + barRows) {
        float rgb[3];
        const double value = kRampMax - (kRampMax - kRampMin) * (y - barTop) / std::max(1, barRows - 1);
        ValueColor(rgb, value, kRampMax, kRampMin);
        for (int c = 0; c < 3; ++c) out[c] = Byte(rgb[c]);
        out[3] = 255;
      } else {
        std::memcpy(out, kInk, 3);
        out[3] = ink.value[static_cast<std::size_t>(y) * width_ + x];
      }
    }
  }
  return true;
}

void ColorBar::PaintInto(Frame& frame) const {
  if (frame.height != height_ || frame.width < width_) return;
  const std::size_t stride = static_cast<std::size_t>(frame.width) * 4, strip = static_cast<std::size_t>(width_) * 4;
  for (int y = 0; y < height_; ++y) {
    const unsigned char* s = &rgba_[strip * y];
    unsigned char* d = &frame.rgba[stride * y + stride - strip];
    for (int x = 0; x < width_; ++x, s += 4, d += 4) {
      // The strip over the scene's cleared background, straight alpha:
      // over an opaque one the ink is blended, over a transparent one it
      // keeps its colour and coverage.
      const unsigned sa = s[3], da = d[3];
      const unsigned outA255 = sa * 255 + da * (255 - sa);  // alpha, times 255
      if (outA255 == 0) continue;
      for (int c = 0; c < 3; ++c) {
        const unsigned num = s[c] * sa * 255 + d[c] * da * (255 - sa);
        d[c] = static_cast<unsigned char>((num + outA255 / 2) / outA255);
      }
      d[3] = static_cast<unsigned char>((outA255 + 127) / 255);
    }
  }
}
