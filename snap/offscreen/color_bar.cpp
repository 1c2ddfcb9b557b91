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
  // Four digits: enough for a range given or found, and the viewer's
  // own labels (-1, -0.5, ...) as they always were.
  std::snprintf(text, sizeof text, "%.4g", value);
  std::string label = text;
  if (label[0] == '-') label = "\xe2\x88\x92" + label.substr(1);
  return label;
}

// The value of label k, the lowest first.
double LabelValue(const ColorScale& scale, int k) {
  const double value = scale.low + (scale.high - scale.low) * k / (kLabels - 1);
  // A middle of -0.3..0.3 is 0, not the rounding's 5.6e-17.
  return std::fabs(value) < (scale.high - scale.low) * 1e-9 ? 0.0 : value;
}

// The row from the top of label k in a bar of rows rows.
int LabelRow(int top, int rows, int k) { return top + (rows - 1) - (rows - 1) * k / (kLabels - 1); }

// The colour of the bar's row y (from the top) of rows rows from top.
void RowColor(const ColorScale& scale, int y, int top, int rows, float rgb[3]) {
  if (scale.IsViewers()) {
    // The viewer's ramp in its own single precision steps.
    const double value = kRampMax - (kRampMax - kRampMin) * (y - top) / std::max(1, rows - 1);
    ValueColor(rgb, value, kRampMax, kRampMin);
    return;
  }
  scale.Color(rgb, scale.high - (scale.high - scale.low) * (y - top) / std::max(1, rows - 1));
}

}  // namespace

bool ColorBar::Make(int height, const std::string& fontPath, std::string* error, const ColorScale& scale) {
  scale_ = scale;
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
    const double value = LabelValue(scale, k);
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
    const double value = LabelValue(scale, k);
    const int row = LabelRow(barTop, barRows, k);
    for (int x = barLeft + barWidth; x < barLeft + barWidth + tick; ++x) mark(x, row);
    // The digits' middle (about two thirds of the ascent) on the tick.
    font.Draw(Label(value), fontHeight, barLeft + barWidth + tick + gap,
              row - static_cast<int>(std::lround(ascent * 0.65)), &ink);
  }

  barLeft_ = barLeft;
  barTop_ = barTop;
  barRows_ = barRows;
  barWidth_ = barWidth;
  tick_ = tick;
  gap_ = gap;
  fontHeight_ = fontHeight;
  ascent_ = ascent;

  // The bar opaque, the ink as opaque as it covers, the rest clear.
  rgba_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
  for (int y = 0; y < height_; ++y) {
    // The frames' rows run bottom first.
    unsigned char* out = &rgba_[static_cast<std::size_t>(height_ - 1 - y) * width_ * 4];
    for (int x = 0; x < width_; ++x, out += 4) {
      if (x >= barLeft && x < barLeft + barWidth && y >= barTop && y < barTop + barRows) {
        float rgb[3];
        RowColor(scale, y, barTop, barRows, rgb);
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

void ColorBar::DrawInto(FigureDecor& decor, double left) const {
  DrawnRamp& ramp = decor.ramp;
  ramp.shown = true;
  ramp.x = left + barLeft_;
  ramp.y = barTop_;
  ramp.width = barWidth_;
  ramp.height = barRows_;
  // A stop for every few rows: the ramp's bends stay where the pixels have them.
  const int stops = std::min(barRows_, 65);
  ramp.topToBottom.clear();
  for (int i = 0; i < stops; ++i) {
    const int y = barTop_ + (stops > 1 ? (barRows_ - 1) * i / (stops - 1) : 0);
    float rgb[3];
    RowColor(scale_, y, barTop_, barRows_, rgb);
    ramp.topToBottom.push_back({Byte(rgb[0]), Byte(rgb[1]), Byte(rgb[2])});
  }
  const auto line = [&decor](double x0, double y0, double x1, double y1) {
    DrawnShape s;
    s.corners = 2;
    s.x[0] = x0;
    s.y[0] = y0;
    s.x[1] = x1;
    s.y[1] = y1;
    s.rgb = {kInk[0], kInk[1], kInk[2]};
    s.lineWidth = 1.0;
    decor.barShapes.push_back(s);
  };
  // The frame round the bar, on the pixel centres the picture's frame fills.
  const double x0 = left + barLeft_ - 0.5, x1 = left + barLeft_ + barWidth_ + 0.5;
  const double y0 = barTop_ - 0.5, y1 = barTop_ + barRows_ + 0.5;
  line(x0, y0, x1, y0);
  line(x1, y0, x1, y1);
  line(x1, y1, x0, y1);
  line(x0, y1, x0, y0);
  for (int k = 0; k < kLabels; ++k) {
    const double row = LabelRow(barTop_, barRows_, k) + 0.5;
    line(x1, row, left + barLeft_ + barWidth_ + tick_, row);
    const double top = row - 0.5 - std::lround(ascent_ * 0.65);
    decor.barTexts.push_back(DrawnText{left + barLeft_ + barWidth_ + tick_ + gap_, top + ascent_, 0.0, fontHeight_,
                                       Label(LabelValue(scale_, k)), {kInk[0], kInk[1], kInk[2]}});
  }
}
