/*
 * Exercises the camera's own arithmetic, with no GL context: starting values, clamping in the
 * setters, fitting to a box, and the perspective distance. Each test builds its own CModelView,
 * drives it through its setters and reads its public fields. Order matters, since FitToBox uses
 * the mode, angles and aspect set before it, and the distance is refreshed by some setters and not
 * by others. Stored values are compared exactly, while results that went through trigonometry get
 * a tolerance.
 */
#include "view/model_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "scene/scene.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
// Bounds come in pairs, lower then upper, for x, y and z; this cube has side 2 and is centred on
// the origin.
const double kCube[6] = {-1.0, 1.0, -1.0, 1.0, -1.0, 1.0};

TEST(C3DVectorTest, StartsAtOriginAndSubscriptsNameTheComponents) {
  C3DVector v;
  EXPECT_EQ(v[0], 0.0);
  EXPECT_EQ(v[1], 0.0);
  EXPECT_EQ(v[2], 0.0);
  // Writes through the subscript must land in the named fields, and reading the const copy below
  // needs a const subscript too.
  v[2] = 4.0;
  v[0] = -1.5;
  EXPECT_EQ(v.x, -1.5);
  EXPECT_EQ(v.y, 0.0);
  EXPECT_EQ(v.z, 4.0);
  const C3DVector copy = v;
  EXPECT_EQ(copy[0], -1.5);
  EXPECT_EQ(copy[2], 4.0);
}

// A new camera is not ready for use: scale 0 and fovy 0 lie below the minimums of 0.01 and 1 that
// their setters enforce.
TEST(CModelViewTest, StartsZeroedWithNoModeAndNoPerspective) {
  const CModelView camera;
  EXPECT_EQ(camera.halfHeight, 0.0);
  EXPECT_EQ(camera.aspect, 0.0);
  EXPECT_EQ(camera.scale, 0.0);
  EXPECT_EQ(camera.fovy, 0.0);
  EXPECT_EQ(camera.distance, 0.0);
  EXPECT_EQ(camera.mode, 0);
  EXPECT_FALSE(camera.perspective);
}

// Pointers to the setter and to the field it fills let one loop run the whole table; the name
// serves the failure message.
struct ClampCase {
  const char* setter;
  void (CModelView::*set)(double);
  double CModelView::*field;
  double input;
  double stored;
};

// The ranges pinned here are 0.01 to 100 for scale, 1 to 90 degrees for fovy and -1 to 1 for pan;
// aspect and half-height have a floor of 0. A NaN that got through would fail the exact
// comparison, as NaN equals nothing, itself included.
TEST(CModelViewTest, SettersClampAndStoreTheLowerBoundForNaN) {
  const ClampCase cases[] = {
      {"SetScale", &CModelView::SetScale, &CModelView::scale, 0.001, 0.01},
      {"SetScale", &CModelView::SetScale, &CModelView::scale, 500.0, 100.0},
      {"SetScale", &CModelView::SetScale, &CModelView::scale, 2.5, 2.5},
      {"SetScale", &CModelView::SetScale, &CModelView::scale, kNaN, 0.01},
      {"SetFovy", &CModelView::SetFovy, &CModelView::fovy, 0.5, 1.0},
      {"SetFovy", &CModelView::SetFovy, &CModelView::fovy, 120.0, 90.0},
      {"SetFovy", &CModelView::SetFovy, &CModelView::fovy, 45.0, 45.0},
      {"SetFovy", &CModelView::SetFovy, &CModelView::fovy, kNaN, 1.0},
      {"SetPanX", &CModelView::SetPanX, &CModelView::panX, 1.05, 1.0},
      {"SetPanX", &CModelView::SetPanX, &CModelView::panX, -0.25, -0.25},
      {"SetPanX", &CModelView::SetPanX, &CModelView::panX, kNaN, -1.0},
      {"SetPanY", &CModelView::SetPanY, &CModelView::panY, -3.0, -1.0},
      {"SetPanY", &CModelView::SetPanY, &CModelView::panY, kNaN, -1.0},
      {"SetAspect", &CModelView::SetAspect, &CModelView::aspect, -1.0, 0.0},
      {"SetAspect", &CModelView::SetAspect, &CModelView::aspect, 1e6, 1e6},
      {"SetAspect", &CModelView::SetAspect, &CModelView::aspect, kNaN, 0.0},
      {"SetHalfHeight", &CModelView::SetHalfHeight, &CModelView::halfHeight, -2.0, 0.0},
      {"SetHalfHeight", &CModelView::SetHalfHeight, &CModelView::halfHeight, 7.0, 7.0},
      {"SetHalfHeight", &CModelView::SetHalfHeight, &CModelView::halfHeight, kNaN, 0.0},
      // Angles are not clamped.
      {"SetRotX", &CModelView::SetRotX, &CModelView::tilt, -400.0, -400.0},
      {"SetRotZ", &CModelView::SetRotZ, &CModelView::spin, 720.0, 720.0},
  };
  for (const ClampCase& c : cases) {
    CModelView camera;
    (camera.*c.set)(c.input);
    EXPECT_EQ(camera.*c.field, c.stored) << c.setter << "(" << c.input << ")";
  }
}

// The program's start-up pose; a second fit after moving the camera resets
// pan, zoom and centre and finds the same half-height.
TEST(CModelViewTest, StartupFitUsesTheTurnedLowerFace) {
  CModelView camera;
  PoseCamera(camera);
  EXPECT_EQ(camera.mode, kTurntableMode);
  EXPECT_FALSE(camera.perspective);
  EXPECT_EQ(camera.aspect, 1.0);
  EXPECT_NEAR(camera.halfHeight, 2.3235574, 1e-6);
  camera.SetPanX(0.5);
  camera.SetPanY(-0.5);
  camera.SetScale(3.0);
  // The values set here differ from what a fit gives, so the checks below can tell a reset from a
  // field left untouched.
  camera.SetCenter(4.0, 5.0, 6.0);
  camera.FitToBox(kCube);

  EXPECT_EQ(camera.center.x, 0.0);
  EXPECT_EQ(camera.center.y, 0.0);
  EXPECT_EQ(camera.center.z, 0.0);
  EXPECT_EQ(camera.panX, 0.0);
  EXPECT_EQ(camera.panY, 0.0);
  EXPECT_EQ(camera.scale, 1.0);
  // The fit leaves a margin of half the extent. With spin 30 and tilt -60 the largest |y| is (0.5
  // + 0.8660254) * 0.5 + 0.8660254 = 1.549038, and 1.5 times that is the half-height.
  EXPECT_NEAR(camera.halfHeight, 1.5 * 1.5490382, 1e-6);
  EXPECT_NEAR(camera.halfHeight, 2.3235574, 1e-6);
  // The fit keeps the pose.
  EXPECT_EQ(camera.spin, 30.0);
  EXPECT_EQ(camera.tilt, -60.0);
  EXPECT_EQ(camera.fovy, 20.0);
  EXPECT_FALSE(camera.perspective);

  // With pi taken as 3.141592 the widest lower corner (-1, -1, -1) lands at
  // |y| = (sin a + cos a) cos b - sin b; full-precision pi differs by ~1e-6.
  const double a = 30.0 * 3.141592 / 180.0, b = -60.0 * 3.141592 / 180.0;
  const double my = (std::sin(a) + std::cos(a)) * std::cos(b) - std::sin(b);
  // Tight enough to tell the shortened pi from the full one, which the 1e-6 checks above are not
  // meant to do.
  EXPECT_NEAR(camera.halfHeight, 1.5 * my, 1e-12);
}

struct FitCase {
  double spin, tilt, aspect;
  double box[6];
  double halfHeight;
  double cx, cy, cz;
};

// The expected half-height is 1.5 times the larger of the half-extent in y and the half-extent in
// x divided by the aspect. For the box 4 wide and 1 high at aspect 1 that is 1.5 * max(0.5, 2 / 1)
// = 3; for the cube at aspect 0.5 it is 1.5 * max(1, 1 / 0.5) = 3.
TEST(CModelViewTest, FitChoosesWidthOrHeightByAspect) {
  const FitCase cases[] = {
      // Square on screen: fit the height unless the window is narrower.
      {0, 0, 1.0, {-1, 1, -1, 1, -1, 1}, 1.5, 0, 0, 0},
      {0, 0, 2.0, {-1, 1, -1, 1, -1, 1}, 1.5, 0, 0, 0},
      {0, 0, 0.5, {-1, 1, -1, 1, -1, 1}, 3.0, 0, 0, 0},
      // A box off the origin is fitted about its own centre.
      {0, 0, 1.0, {0, 4, 2, 3, -1, 5}, 3.0, 2, 2.5, 2},
      // A quarter turn about z swaps the box's width and height.
      {90, 0, 1.0, {-2, 2, -1, 1, 0, 0}, 3.0, 0, 0, 0},
      // No extent on the screen's y axis: the width decides.
      {0, 0, 2.0, {-1, 1, 0, 0, 0, 0}, 0.75, 0, 0, 0},
      // No extent at all.
      {0, 0, 1.0, {1, 1, 2, 2, 3, 3}, 0.0, 1, 2, 3},
  };
  for (const FitCase& c : cases) {
    CModelView camera;
    // Needed for a real fit: in another mode FitToBox resets the pan and leaves scale, half-height
    // and centre alone.
    camera.SetMode(kTurntableMode);
    camera.SetRotZ(c.spin);
    camera.SetRotX(c.tilt);
    camera.SetAspect(c.aspect);
    camera.FitToBox(c.box);
    SCOPED_TRACE(testing::Message() << "spin " << c.spin << " aspect " << c.aspect << " box x "
                                    << c.box[0] << ".." << c.box[1]);
    // The slack covers the shortened pi, with which a quarter turn is not quite 90 degrees; the
    // centres are midpoints of small whole numbers and come out exact.
    EXPECT_NEAR(camera.halfHeight, c.halfHeight, 1e-5);
    EXPECT_EQ(camera.center.x, c.cx);
    EXPECT_EQ(camera.center.y, c.cy);
    EXPECT_EQ(camera.center.z, c.cz);
    EXPECT_EQ(camera.scale, 1.0);
  }
}

TEST(CModelViewTest, FitOutsideTheTurntableModeOnlyResetsThePan) {
  CModelView camera;
  camera.SetMode(2);
  camera.SetAspect(1.0);
  camera.SetScale(4.0);
  camera.SetHalfHeight(9.0);
  camera.SetCenter(1.0, 2.0, 3.0);
  camera.SetPanX(0.5);
  camera.SetPanY(0.5);
  // In turntable mode this call would have given scale 1, half-height 1.5 and a centre at the
  // origin.
  camera.FitToBox(kCube);
  EXPECT_EQ(camera.panX, 0.0);
  EXPECT_EQ(camera.panY, 0.0);
  EXPECT_EQ(camera.scale, 4.0);
  EXPECT_EQ(camera.halfHeight, 9.0);
  EXPECT_EQ(camera.center.z, 3.0);
}

TEST(CModelViewTest, DistanceFollowsScaleFovyAndPerspectiveOnly) {
  CModelView camera;
  PoseCamera(camera);
  EXPECT_EQ(camera.distance, 0.0);  // perspective off: never computed

  camera.SetPerspective(true);
  // Half of the 20 degree fovy; the distance is scale * halfHeight / tan(fovy / 2), with scale
  // still 1 from the fit.
  const double d20 = camera.halfHeight / std::tan(10.0 * 3.141592 / 180.0);
  EXPECT_NEAR(camera.distance, 13.18, 0.005);
  EXPECT_NEAR(camera.distance, d20, 1e-9);

  // The distance is now out of step with the half-height, and stays so until a setter that
  // recomputes it runs.
  camera.SetHalfHeight(1.0);
  EXPECT_NEAR(camera.distance, d20, 1e-9) << "SetHalfHeight must leave D alone";

  camera.SetScale(2.0);
  // The recomputation picks up the half-height of 1 stored earlier as well as the new scale: 2 * 1
  // / tan(10 degrees) is about 11.34.
  EXPECT_NEAR(camera.distance, 2.0 * 1.0 / std::tan(10.0 * 3.141592 / 180.0), 1e-9);

  camera.SetFovy(90.0);
  // Half of 90 degrees has a tangent of 1, so the distance is about 2.
  EXPECT_NEAR(camera.distance, 2.0 / std::tan(45.0 * 3.141592 / 180.0), 1e-9);

  // Perspective off: scale and fovy are stored, D stays as it was.
  const double before = camera.distance;
  camera.SetPerspective(false);
  camera.SetScale(0.5);
  camera.SetFovy(30.0);
  EXPECT_EQ(camera.distance, before);
  EXPECT_EQ(camera.scale, 0.5);
  EXPECT_EQ(camera.fovy, 30.0);

  // Switching on again recomputes from the current values.
  camera.SetPerspective(true);
  // About 1.866, from the scale 0.5 and fovy 30 that were stored while perspective was off.
  EXPECT_NEAR(camera.distance, 0.5 * 1.0 / std::tan(15.0 * 3.141592 / 180.0), 1e-9);
}

}  // namespace
