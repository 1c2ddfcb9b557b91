#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "scene/scene.h"
#include "tests/render/test_surface.h"
#include "tests/support/egl_test.h"
#include "text/console.h"

namespace {

constexpr int kSize = 64;

struct Rgb {
  int r, g, b;
};

// Light 0 and material as at start-up, with one-sided lighting and the
// viewer at infinity (GL's defaults): for a normal whose eye-space z is c,
// each channel is scene ambient 0.2 * 0.2 + light ambient 0.2 * 0.2
// + 0.9 * max(c, 0) * diffuse + specular max(c, 0)^128 (white light and
// white specular material; the half vector is the eye's z axis).
Rgb Lit(const float diffuse[3], double c) {
  const double facing = std::max(c, 0.0);
  const double specular = facing > 0.0 ? std::pow(facing, 128.0) : 0.0;
  int channel[3];
  for (int i = 0; i < 3; ++i) {
    const double v = 0.04 + 0.04 + 0.9 * facing * diffuse[i] + specular;
    channel[i] = static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
  }
  return {channel[0], channel[1], channel[2]};
}

// The scene's background grey in bytes.
Rgb Background() {
  int channel[3];
  for (int i = 0; i < 3; ++i) channel[i] = static_cast<int>(std::lround(kSceneBackground[i] * 255.0));
  return {channel[0], channel[1], channel[2]};
}

class DrawModelTest : public EglTest<kSize> {
 protected:
  void SetUp() override {
    EglTest::SetUp();
    if (HasFatalFailure()) return;
    // The program's lights, material and camera.
    SetLightsAndMaterial();
    camera_ = CModelView();
    PoseCamera(camera_);
  }

  // The scene of one frame, as the display callback draws it.
  void Draw(TestSurface& s) {
    DrawScene(camera_, s.elemSet, s.nodeSet, s.ids);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }

  // Window position of a model point under the current matrices.
  static void Project(double x, double y, double z, int* wx, int* wy) {
    double model[16], projection[16], ox, oy, oz;
    int viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    gluProject(x, y, z, model, projection, viewport, &ox, &oy, &oz);
    *wx = static_cast<int>(ox);
    *wy = static_cast<int>(oy);
  }

  // Eye-space z of the model's +z normal under the current model-view.
  static double EyeZOfUp() {
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    return m[10];
  }

  static void ExpectPixel(int x, int y, Rgb expected, const char* what) {
    unsigned char p[4];
    context_->ReadPixel(x, y, p);
    EXPECT_NEAR(p[0], expected.r, 1) << what << " red at " << x << "," << y;
    EXPECT_NEAR(p[1], expected.g, 1) << what << " green at " << x << "," << y;
    EXPECT_NEAR(p[2], expected.b, 1) << what << " blue at " << x << "," << y;
  }

  // Every pixel the background's.
  static bool NothingDrawn() {
    const std::vector<unsigned char> pixels = context_->ReadPixels();
    const Rgb background = Background();
    for (std::size_t i = 0; i < pixels.size(); i += 4)
      if (std::abs(pixels[i] - background.r) > 1 || std::abs(pixels[i + 1] - background.g) > 1 ||
          std::abs(pixels[i + 2] - background.b) > 1)
        return false;
    return true;
  }

  CModelView camera_;
  console::Redirect quiet_{nullptr};
};

struct FieldCase {
  double value;
  float diffuse[3];
};

TEST_F(DrawModelTest, FlatFieldTakesTheLitRampColourOfItsValue) {
  const FieldCase cases[] = {
      {-1.0, {0, 0, 1}}, {-0.5, {0, 1, 1}},     {-0.25, {0, 1, 0.75}}, {0.0, {0, 1, 0}},
      {0.5, {1, 1, 0}},  {0.25, {0.75, 1, 0}},  {1.0, {1, 0, 0}},
      // Beyond the range green goes negative and lighting clamps it.
      {1.5, {1, -1, 0}},
  };
  for (const FieldCase& c : cases) {
    TestSurface s;
    BuildStartupField(s, c.value);
    SetUp();
    camera_.SetCenter(0.0, 0.0, c.value);  // the field's plane through the view centre
    Draw(s);
    const Rgb expected = Lit(c.diffuse, EyeZOfUp());
    SCOPED_TRACE(testing::Message() << "value " << c.value);
    for (const auto& at : {std::array<double, 2>{0, 0}, {0.5, 0.5}, {-0.5, 0.5}, {0.5, -0.5}, {-0.5, -0.5}}) {
      int x, y;
      Project(at[0], at[1], c.value, &x, &y);
      ExpectPixel(x, y, expected, "field");
    }
    ExpectPixel(1, 1, Background(), "corner outside the field");
  }
}

TEST_F(DrawModelTest, ClockwiseTriangleShowsItsUnlitBackSide) {
  // Seen from +z the first runs counter-clockwise, the second clockwise:
  // its normal points away from the light and only the ambient terms remain.
  const std::vector<Corner> nodes = {{-0.9, -0.9, 0.0}, {0.9, -0.9, 0.0}, {-0.9, 0.9, 0.0}};
  const float green[3] = {0, 1, 0};
  struct {
    Triangle order;
    bool front;
  } cases[] = {{{0, 1, 2}, true}, {{0, 2, 1}, false}, {{1, 2, 0}, true}, {{1, 0, 2}, false}};
  for (const auto& c : cases) {
    TestSurface s;
    BuildSurface(s, nodes, {c.order});
    Draw(s);
    int x, y;
    Project(-0.4, -0.4, 0.0, &x, &y);
    const Rgb expected = c.front ? Lit(green, EyeZOfUp()) : Lit(green, -EyeZOfUp());
    EXPECT_EQ(expected.g, c.front ? 135 : 20);  // the formula's own sanity
    ExpectPixel(x, y, expected, c.front ? "counter-clockwise" : "clockwise");
  }
}

TEST_F(DrawModelTest, EmptyTriangleArrayDrawsNothingButEnablesLighting) {
  TestSurface s;
  BuildSurface(s, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {});
  glDisable(GL_LIGHTING);
  Draw(s);
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(NothingDrawn());
}

TEST_F(DrawModelTest, OnlyTheTurntableModeDraws) {
  TestSurface s;
  BuildStartupField(s, 0.0);
  Draw(s);
  EXPECT_FALSE(NothingDrawn());
  camera_.SetMode(2);
  Draw(s);
  EXPECT_TRUE(NothingDrawn());
}

TEST_F(DrawModelTest, CoordinatesAndValuesMayComeFromDifferentNodeArrays) {
  // The value array lists its nodes in another order, reached through its
  // own connectivity segment: corner k of the triangle takes value node
  // 2 - k, so all three corners get 0.5 only if the right segment is used.
  const std::vector<std::array<double, 2>> coords = {{-0.9, -0.9}, {0.9, -0.9}, {-0.9, 0.9}, {5, 5}};
  const std::vector<double> values = {0.5, 0.5, 0.5, -1.0};
  TestSurface s;
  BuildSplitSurface(s, coords, {{0, 1, 2}}, values, {{2, 1, 0}});
  camera_.SetCenter(0.0, 0.0, 0.5);
  Draw(s);
  const float yellow[3] = {1, 1, 0};
  int x, y;
  Project(-0.4, -0.4, 0.5, &x, &y);
  ExpectPixel(x, y, Lit(yellow, EyeZOfUp()), "split arrays");
}

TEST_F(DrawModelTest, IdsThatNameNothingDrawNothing) {
  struct {
    const char* what;
    int SurfaceIds::*field;
    int id;
  } cases[] = {
      {"element array", &SurfaceIds::elemAryId, 99},
      {"element array 0", &SurfaceIds::elemAryId, 0},
      {"negative element array", &SurfaceIds::elemAryId, -1},
      {"coordinate connectivity", &SurfaceIds::coordConnSegId, 7},
      {"coordinate segment", &SurfaceIds::coordSegId, 9},
      {"value connectivity", &SurfaceIds::valueConnSegId, 0},
      {"value segment", &SurfaceIds::valueSegId, 300},
      {"value segment negative", &SurfaceIds::valueSegId, -5},
  };
  for (const auto& c : cases) {
    TestSurface s;
    BuildStartupField(s, 0.0);
    s.ids.*c.field = c.id;
    Draw(s);
    EXPECT_TRUE(NothingDrawn()) << c.what;
  }
}

TEST_F(DrawModelTest, SegmentsTooSmallForWhatIsReadDrawNothing) {
  {
    // The one-value segment named as coordinates holds no y.
    TestSurface s;
    BuildStartupField(s, 0.0);
    s.ids.coordSegId = s.ids.valueSegId;
    Draw(s);
    EXPECT_TRUE(NothingDrawn()) << "one-value coordinate segment";
  }
  {
    // A connectivity segment naming a node array that does not exist.
    TestSurface s;
    BuildStartupField(s, 0.0);
    CElemAry& ea = s.elemSet.GetElemAry(s.ids.elemAryId);
    CElemSeg seg;
    seg.id = ea.GetFreeSegID();
    seg.idNA = 42;
    seg.len = 3;
    const int lost = ea.AddSegment({seg})[0];
    s.ids.valueConnSegId = lost;
    Draw(s);
    EXPECT_TRUE(NothingDrawn()) << "connectivity into no node array";
  }
}

TEST_F(DrawModelTest, TriangleWithANodeOutsideItsArrayIsSkipped) {
  const std::vector<Corner> nodes = {{-0.9, -0.9, 0.0}, {0.9, -0.9, 0.0}, {-0.9, 0.9, 0.0}, {0.9, 0.9, 0.0}};
  TestSurface s;
  BuildSurface(s, nodes, {{0, 1, 2}, {2, 1, 400}, {-1, 1, 3}, {2, 1, 3}});
  Draw(s);
  const float green[3] = {0, 1, 0};
  const Rgb lit = Lit(green, EyeZOfUp());
  int x, y;
  Project(-0.4, -0.4, 0.0, &x, &y);
  ExpectPixel(x, y, lit, "first triangle");
  Project(0.4, 0.4, 0.0, &x, &y);
  ExpectPixel(x, y, lit, "last triangle");
}

}  // namespace
