/*
 * Maps values to colours through a fixed table of named maps, each a function from a unit position
 * to RGB floats. ColorScale turns a value into that position from its low and high ends and calls
 * the chosen map, except that the viewer's ramp gets the value and range directly. Maps are told
 * apart by their address in the table, so a ColorMap must be used by pointer, not copied.
 */
#include "snap/figure/color_map.h"

#include <cmath>
#include <iterator>

#include "render/draw_surface.h"
#include "render/value_color.h"
#include "snap/figure/color_map_tables.h"

namespace {

// The viewer's ramp, its unit 0..1 as ValueColor's min..max.
void ViewerRamp(float rgb[3], double unit) { ValueColor(rgb, 2.0 * unit - 1.0, 1.0f, -1.0f); }

// Linear between the table's neighbours; a NaN takes the lowest colour.
void FromTable(const float (&table)[256][3], float rgb[3], double unit) {
  const double u = unit > 0.0 ? (unit < 1.0 ? unit : 1.0) : 0.0;
  const double at = u * 255.0;
  // Capped at 254 so that i + 1 stays inside the table. At unit 1, i is 254 and f is 1, which
  // gives the last entry exactly; at 0.5, at is 127.5, halfway between entries 127 and 128.
  const int i = static_cast<int>(at) < 255 ? static_cast<int>(at) : 254;
  const double f = at - i;
  for (int c = 0; c < 3; ++c)
    rgb[c] = static_cast<float>(table[i][c] + (table[i + 1][c] - table[i][c]) * f);
}

void Viridis(float rgb[3], double unit) { FromTable(kViridisTable, rgb, unit); }
void Magma(float rgb[3], double unit) { FromTable(kMagmaTable, rgb, unit); }
void Cividis(float rgb[3], double unit) { FromTable(kCividisTable, rgb, unit); }

void Grey(float rgb[3], double unit) {
  // Written so that a NaN fails the first comparison and becomes 0, black.
  const float u = static_cast<float>(unit > 0.0 ? (unit < 1.0 ? unit : 1.0) : 0.0);
  rgb[0] = rgb[1] = rgb[2] = u;
}

// ColorBrewer's 11-class RdBu (Apache-2.0), blue for the lowest values,
// linear between its classes.
void Diverging(float rgb[3], double unit) {
  static const unsigned char kClasses[11][3] = {
      {5, 48, 97},    {33, 102, 172}, {67, 147, 195}, {146, 197, 222}, {209, 229, 240}, {247, 247, 247},
      {253, 219, 199}, {244, 165, 130}, {214, 96, 77}, {178, 24, 43},  {103, 0, 31}};
  const double u = unit > 0.0 ? (unit < 1.0 ? unit : 1.0) : 0.0;
  const double at = u * 10.0;
  // Ten intervals lie between eleven classes. Unit 0.25 gives at = 2.5, halfway between classes 2
  // and 3, so red is (67 + 146) / 2 = 106.5 before the division by 255.
  const int i = static_cast<int>(at) < 10 ? static_cast<int>(at) : 9;
  const double f = at - i;
  for (int c = 0; c < 3; ++c)
    rgb[c] = static_cast<float>((kClasses[i][c] + (kClasses[i + 1][c] - kClasses[i][c]) * f) / 255.0);
}

// The viewer's ramp must stay first, because ViewerColorMap returns entry 0. The order is also
// that of the names in ColorMapNames.
constexpr ColorMap kMaps[] = {
    {"viewer", ViewerRamp}, {"viridis", Viridis}, {"magma", Magma},
    {"cividis", Cividis},   {"grey", Grey},       {"diverging", Diverging},
};

}  // namespace

const ColorMap* ColorMapList::begin() const { return std::begin(kMaps); }
const ColorMap* ColorMapList::end() const { return std::end(kMaps); }
const ColorMap& ViewerColorMap() { return kMaps[0]; }

// The match is exact, including case.
const ColorMap* ColorMapNamed(const std::string& name) {
  for (const ColorMap& map : kMaps)
    if (name == map.name) return &map;
  return nullptr;
}

std::string ColorMapNames() {
  std::string names;
  for (std::size_t i = 0; i < std::size(kMaps); ++i) {
    // The last name is joined with " or ", the others with commas.
    if (i > 0) names += i + 1 == std::size(kMaps) ? " or " : ", ";
    names += kMaps[i].name;
  }
  return names;
}

bool ColorScale::IsViewers() const {
  return map == &ViewerColorMap() && low == kRampMin && high == kRampMax;
}

void ColorScale::Color(float rgb[3], double value) const {
  // The viewer's ramp through ValueColor itself, so that its own range
  // gives its colours to the bit.
  if (map == &ViewerColorMap()) {
    // ValueColor takes the high end before the low one.
    ValueColor(rgb, value, static_cast<float>(high), static_cast<float>(low));
    return;
  }
  // Needs low and high to differ. With a range of 2..6, the value 3 gives unit 0.25; values
  // outside the range give units beyond 0..1, which the map itself must clamp.
  map->color(rgb, (value - low) / (high - low));
}
