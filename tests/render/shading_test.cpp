/*
 * Checks the colour computed for a value and the unit normal of a triangle by running tables of
 * inputs against expected numbers. The tests call both functions directly and need no GL context.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "render/draw_surface.h"
#include "render/tri_normal.h"
#include "render/value_color.h"

namespace {

struct ColourCase {
  double value;
  float rgb[3];
};

TEST(ValueColorTest, RampOnTheFixedRangeWithoutClamping) {
  const ColourCase cases[] = {
      {-1.0, {0, 0, 1}},   {-0.5, {0, 1, 1}},    {0.0, {0, 1, 0}},  {0.5, {1, 1, 0}},
      {1.0, {1, 0, 0}},    {-0.75, {0, 0.5, 1}}, {-0.25, {0, 1, 0.75}}, {0.25, {0.75, 1, 0}},
      {0.75, {1, 0.5, 0}}, {1.5, {1, -1, 0}},    {-1.5, {0, -1, 1}},
  };
  for (const ColourCase& c : cases) {
    // 9 lies outside every expected colour, so a channel left unwritten fails the comparison.
    float rgb[3] = {9, 9, 9};
    ValueColor(rgb, c.value, kRampMax, kRampMin);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(rgb[i], c.rgb[i], 1e-6) << "value " << c.value << " channel " << i;
  }
}

TEST(ValueColorTest, RangeIsMappedOntoTheRamp) {
  // On [0, 10] the value 2.5 sits where -0.5 sits on [-1, 1].
  float rgb[3];
  // The upper bound is passed before the lower one.
  ValueColor(rgb, 2.5, 10.0f, 0.0f);
  EXPECT_NEAR(rgb[0], 0.0f, 1e-6);
  EXPECT_NEAR(rgb[1], 1.0f, 1e-6);
  EXPECT_NEAR(rgb[2], 1.0f, 1e-6);
}

// Red and blue are constant in the lowest row, but green is computed from the value, so only green
// turns into NaN.
TEST(ValueColorTest, NaNFallsToTheLowestRow) {
  float rgb[3];
  ValueColor(rgb, std::numeric_limits<double>::quiet_NaN(), kRampMax, kRampMin);
  EXPECT_EQ(rgb[0], 0.0f);
  EXPECT_TRUE(std::isnan(rgb[1]));
  EXPECT_EQ(rgb[2], 1.0f);
}

struct NormalCase {
  const char* what;
  double p0[3], p1[3], p2[3];
  double n[3];
};

TEST(TriNormalTest, UnitNormalOnTheCounterClockwiseSide) {
  // For the sloping case the edges (1,0,1) and (0,1,0) have the cross product (-1,0,1), of length
  // sqrt(2), hence r.
  const double r = 1.0 / std::sqrt(2.0);
  const NormalCase cases[] = {
      {"ccw from +z", {0, 0, 0}, {2, 0, 0}, {0, 3, 0}, {0, 0, 1}},
      {"cw from +z", {0, 0, 0}, {0, 3, 0}, {2, 0, 0}, {0, 0, -1}},
      {"slope rising along x", {0, 0, 0}, {1, 0, 1}, {0, 1, 0}, {-r, 0, r}},
      {"off the origin", {5, 5, 5}, {5, 6, 5}, {5, 5, 6}, {1, 0, 0}},
      // No area: any side is as good; it must not be NaN.
      {"repeated corner", {1, 2, 3}, {1, 2, 3}, {4, 5, 6}, {0, 0, 1}},
      {"collinear corners", {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0, 0, 1}},
      {"one point", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 1}},
  };
  for (const NormalCase& c : cases) {
    double n[3];
    TriNormal(n, c.p0, c.p1, c.p2);
    // NaN fails EXPECT_NEAR too, so the cases without area also prove a finite result.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(n[i], c.n[i], 1e-12) << c.what << " component " << i;
  }
}

}  // namespace
