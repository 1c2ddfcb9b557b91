// The colour maps the picture command can paint the values in: the viewer's
// ramp and well-known perceptual maps, and the value range they span.
#pragma once

#include <string>

struct ColorMap {
  // What --palette calls it.
  const char* name;
  // The colour at unit (0 the lowest value, 1 the highest). For the
  // viewer's ramp the unit runs on beyond 0..1 as the viewer's does;
  // the tables hold their ends.
  void (*color)(float rgb[3], double unit);
};

struct ColorMapList {
  const ColorMap* begin() const;
  const ColorMap* end() const;
};
inline constexpr ColorMapList kColorMaps{};

// The viewer's ramp, the first of kColorMaps.
const ColorMap& ViewerColorMap();
// Null for a name that is none of them.
const ColorMap* ColorMapNamed(const std::string& name);
// "viewer, viridis, ... or diverging".
std::string ColorMapNames();

// A map spread over low..high (low < high).
struct ColorScale {
  const ColorMap* map = &ViewerColorMap();
  double low = -1.0;
  double high = 1.0;

  // The viewer's colours exactly when map is the viewer's and the range
  // its own.
  bool IsViewers() const;
  void Color(float rgb[3], double value) const;
};
