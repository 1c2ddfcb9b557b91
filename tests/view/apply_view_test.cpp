/*
 * Poses a CModelView, hands it to ApplyView on a 16-pixel off-screen context and reads back the
 * projection and model-view matrices GL then holds. The expected matrices are built independently
 * with the helpers in gl_matrix.h. SetUp loads identity into both matrices, and the loops call it
 * again so that no pose builds on the one before.
 */
#include "view/apply_view.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "scene/scene.h"
#include "tests/support/egl_test.h"
#include "tests/view/gl_matrix.h"

namespace {

class ApplyViewTest : public EglTest<16> {
 protected:
  void SetUp() override {
    EglTest::SetUp();
    // Without a context the GL calls below would have nothing to act on.
    if (HasFatalFailure()) return;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }

  static Mat4 Read(GLenum which) {
    Mat4 m;
    glGetDoublev(which, m.data());
    return m;
  }

  static void ExpectMatrix(const Mat4& actual, const Mat4& expected, const char* what) {
    for (int i = 0; i < 16; ++i) {
      // GL keeps single-precision matrices.
      const double tolerance = 2e-6 * (1.0 + std::fabs(expected[i]));
      // The tolerance is absolute near zero and relative for large entries: 2e-6 for an expected
      // 0, 2.2e-5 for an expected 10.
      EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " element " << i;
    }
  }

};

struct Pose {
  bool perspective;
  double fovy, spin, tilt, halfHeight, scale, aspect, panX, panY;
  double cx, cy, cz;
};

TEST_F(ApplyViewTest, MatricesMatchTheProjectionThenPanTurnAndCentre) {
  const Pose poses[] = {
      {false, 20, 30, -60, 2.0, 1.0, 1.0, 0, 0, 0, 0, 0},
      {false, 20, 45, -30, 1.5, 0.5, 2.0, 0.5, -0.25, 0.1, -0.2, 0.3},
      {true, 20, 30, -60, 2.3235574, 1.0, 1.0, 0, 0, 0, 0, 0},
      {true, 45, -120, -10, 1.0, 2.0, 0.5, -1.0, 1.0, 1.0, 2.0, 3.0},
  };
  for (const Pose& p : poses) {
    SetUp();
    CModelView camera;
    camera.SetMode(kTurntableMode);
    camera.SetFovy(p.fovy);
    camera.SetRotZ(p.spin);
    camera.SetRotX(p.tilt);
    camera.SetHalfHeight(p.halfHeight);
    camera.SetAspect(p.aspect);
    camera.SetPanX(p.panX);
    camera.SetPanY(p.panY);
    camera.SetCenter(p.cx, p.cy, p.cz);
    camera.SetScale(p.scale);
    // Comes last because switching perspective on computes the distance from the half-height,
    // scale and fovy stored by then.
    camera.SetPerspective(p.perspective);
    ApplyView(camera);
    SCOPED_TRACE(testing::Message() << (p.perspective ? "perspective" : "ortho") << " spin " << p.spin);

    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);

    // Pan counts in visible half-widths and half-heights. The second pose has vh = 1.5 * 0.5 =
    // 0.75 and vw = 2 * 0.75 = 1.5, so its pan (0.5, -0.25) shifts by (0.75, -0.1875).
    const double vh = p.halfHeight * p.scale, vw = p.aspect * vh;
    const double d = p.perspective ? p.scale * p.halfHeight / std::tan(p.fovy * 3.141592 / 360.0) : 0.0;
    const Mat4 projection =
        p.perspective ? Perspective(p.fovy, p.aspect, 0.1, 10000.0) : Ortho(-vw, vw, -vh, vh, -5.0, 5.0);
    // Read from the right: the centre goes to the origin, then spin, tilt, and last the pan and
    // the step back by d.
    const Mat4 modelView = Translate(p.panX * vw, p.panY * vh, -d) * RotateX(p.tilt) * RotateZ(p.spin) *
                           Translate(-p.cx, -p.cy, -p.cz);
    ExpectMatrix(Read(GL_PROJECTION_MATRIX), projection, "projection");
    ExpectMatrix(Read(GL_MODELVIEW_MATRIX), modelView, "model-view");
  }
}

TEST_F(ApplyViewTest, StartupPoseGivesTheFittedOrtho) {
  for (double aspect : {1.0, 2.0}) {
    SetUp();
    CModelView camera;
    PoseCamera(camera);
    // Set after the fit, so the half-height stays and aspect 2 just widens the view to about 4.647
    // either side.
    camera.SetAspect(aspect);  // a later reshape
    ApplyView(camera);
    const double h = 2.3235574;
    ExpectMatrix(Read(GL_PROJECTION_MATRIX), Ortho(-h * aspect, h * aspect, -h, h, -5, 5), "projection");
    ExpectMatrix(Read(GL_MODELVIEW_MATRIX), RotateX(-60) * RotateZ(30), "model-view");
  }
}

TEST_F(ApplyViewTest, OtherModesLeaveTheMatricesAlone) {
  CModelView camera;
  camera.SetMode(0);
  camera.SetHalfHeight(2.0);
  camera.SetAspect(1.0);
  camera.SetScale(1.0);
  camera.SetRotX(-60.0);
  // Differs from the mode ApplyView leaves for the turntable, so a stray switch would show.
  glMatrixMode(GL_PROJECTION);
  ApplyView(camera);
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(mode, GL_PROJECTION);
  ExpectMatrix(Read(GL_PROJECTION_MATRIX), Identity(), "projection");
  ExpectMatrix(Read(GL_MODELVIEW_MATRIX), Identity(), "model-view");
}

}  // namespace
