// The figures' arithmetic on cases worked out by hand: round ticks, their
// labels, the height range's clipping and the colour maps' ends.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "snap/figure/axes.h"
#include "snap/figure/color_map.h"
#include "snap/figure/surface_look.h"

namespace {

TEST(RoundTicks, StepsOfOneTwoOrFiveTimesAPowerOfTen) {
  struct Case {
    double low, high;
    std::vector<double> ticks;
  };
  const Case cases[] = {
      {-1, 1, {-1, -0.5, 0, 0.5, 1}},
      {0, 10, {0, 2, 4, 6, 8, 10}},
      {0, 6.2832, {0, 1, 2, 3, 4, 5, 6}},
      {5, 45, {10, 20, 30, 40}},
      {-0.184, 0.3547, {-0.1, 0, 0.1, 0.2, 0.3}},
      {1000, 1001, {1000, 1000.2, 1000.4, 1000.6, 1000.8, 1001}},
  };
  for (const Case& c : cases) {
    const std::vector<double> ticks = RoundTicks(c.low, c.high);
    ASSERT_EQ(ticks.size(), c.ticks.size()) << c.low << ".." << c.high;
    for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], c.ticks[i], 1e-9) << c.low << ".." << c.high;
  }
  EXPECT_TRUE(RoundTicks(1, 1).empty());
}

TEST(TickLabel, TrueMinusAndNoRoundingDust) {
  EXPECT_EQ(TickLabel(-4, 2), "\xe2\x88\x92" "4");
  EXPECT_EQ(TickLabel(0.1 + 0.2 - 0.3, 0.1), "0");
  EXPECT_EQ(TickLabel(2.5, 0.5), "2.5");
}

// One triangle whose corners hold the values given, over the nodes
// (0, 0), (1, 0), (0, 1).
struct OneTriangle {
  double xy[6] = {0, 0, 1, 0, 0, 1};
  double values[3];
  int row[3] = {0, 1, 2};
  SurfaceSource source;

  explicit OneTriangle(double a, double b, double c) : values{a, b, c} {
    source.elemCount = 1;
    source.elemValues = row;
    source.rowLen = 3;
    source.coords = ConstSegValues{xy, 2, 2, 3};
    source.values = ConstSegValues{values, 1, 1, 3};
  }
};

TEST(MakeFacets, TheHeightRangeCutsTrianglesAlongItsPlanes) {
  SurfaceLook look;
  look.height = HeightScale{true, 0.0, 10.0};  // 0..10 drawn at -1..1
  std::vector<Facet> facets;
  struct Case {
    double a, b, c;
    int corners;  // 0: nothing left
  };
  // Inside; one corner above (a quadrilateral); two above (a triangle);
  // across both planes (a pentagon); wholly above.
  const Case cases[] = {{1, 5, 9, 3}, {5, 5, 20, 4}, {5, 20, 20, 3}, {-5, 5, 15, 5}, {11, 12, 13, 0}};
  for (const Case& c : cases) {
    OneTriangle t(c.a, c.b, c.c);
    MakeFacets(t.source, look, &facets);
    if (c.corners == 0) {
      EXPECT_TRUE(facets.empty());
      continue;
    }
    ASSERT_EQ(facets.size(), 1u);
    EXPECT_EQ(facets[0].corners, c.corners) << c.a << " " << c.b << " " << c.c;
    for (int k = 0; k < facets[0].corners; ++k) {
      EXPECT_GE(facets[0].p[k][2], -1.0 - 1e-12);
      EXPECT_LE(facets[0].p[k][2], 1.0 + 1e-12);
    }
  }
  // The normal is the whole triangle's, from the drawn heights.
  OneTriangle flat(5, 5, 5);
  MakeFacets(flat.source, look, &facets);
  EXPECT_DOUBLE_EQ(facets[0].normal[2], 1.0);
  EXPECT_DOUBLE_EQ(facets[0].p[0][2], 0.0);
}

TEST(MakeFacets, ValuesThatAreNotFiniteLeaveTheTriangleOut) {
  SurfaceLook look;
  look.color.map = ColorMapNamed("grey");
  std::vector<Facet> facets;
  OneTriangle t(0, NAN, 0);
  MakeFacets(t.source, look, &facets);
  EXPECT_TRUE(facets.empty());
}

TEST(ColorScale, MapsEndsAtTheRangeAndTheViewersRampUnchanged) {
  // (map, the colour at the range's low end, at its high end)
  struct Case {
    const char* name;
    float low[3], high[3];
  };
  const Case cases[] = {
      {"viridis", {0.267004f, 0.004874f, 0.329415f}, {0.993248f, 0.906157f, 0.143936f}},
      {"grey", {0, 0, 0}, {1, 1, 1}},
      {"viewer", {0, 0, 1}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    ColorScale scale{ColorMapNamed(c.name), 10.0, 30.0};
    float rgb[3];
    scale.Color(rgb, 10.0);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(rgb[k], c.low[k], 1e-6) << c.name;
    scale.Color(rgb, 30.0);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(rgb[k], c.high[k], 1e-6) << c.name;
    // The tables hold their ends beyond the range.
    if (std::string(c.name) != "viewer") {
      scale.Color(rgb, 1000.0);
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(rgb[k], c.high[k], 1e-6) << c.name;
    }
  }
  EXPECT_TRUE(ColorScale{}.IsViewers());
  EXPECT_FALSE((ColorScale{&ViewerColorMap(), -1.0, 2.0}.IsViewers()));
  EXPECT_EQ(ColorMapNamed("jet"), nullptr);
}

}  // namespace
