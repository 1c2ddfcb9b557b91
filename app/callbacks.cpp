#include "app/callbacks.h"

#include <GL/freeglut.h>

#include "app/globals.h"
#include "app/overlay.h"
#include "app/panel_layout.h"
#include "app/quit.h"
#include "app/surface.h"
#include "scene/expression_keys.h"
#include "scene/scene.h"
#include "ui/glui.h"

namespace {

// Degrees the view turns for a drag across half the viewport.
constexpr double kTurnDegrees = 30.0;
// The tilt stays between looking straight down and looking from the side.
constexpr double kTiltMin = -90.0;
constexpr double kTiltMax = 0.0;
// Pan step of an arrow key, as a fraction of the visible half-size.
constexpr double kPanStep = 0.1;
// Zoom factors of Page Up and Page Down (1.111 as given, not 1 / 0.9).
constexpr double kZoomIn = 0.9;
constexpr double kZoomOut = 1.111;
// Field-of-view step of Page Up and Page Down with a modifier held.
constexpr double kFovyStep = 10.0;
constexpr unsigned char kEscape = 27;

// A pointer position is only meaningful while the viewport has a size.
bool HasViewport() { return viewW > 0 && viewH > 0; }

double NormalX(int px) { return (2.0 * px - viewW) / viewW; }
double NormalY(int py) { return (viewH - 2.0 * py) / viewH; }

}  // namespace

void PlayStep() {
  if (!isPlaying || !timeIsUsed) return;
  curTime = StepTime(*editTime, curTime);
  SetTimeKey(expression, curTime);
  EvalSurface();
}

void OnDisplay() {
  PlayStep();
  DrawScene(modelView, *pElemArySet, *pNodeArySet, surfIds);
  DrawOverlay();
  glFlush();
  glutSwapBuffers();
}

void OnIdle() {
  if (glutGetWindow() != mainWindow) glutSetWindow(mainWindow);
  glutPostRedisplay();
}

void OnReshape(int, int) {
  int x, y, w, h;
  GLUI_Master.get_viewport_area(&x, &y, &w, &h);
  glViewport(x, y, w, h);
  viewW = w;
  viewH = h;
  // A window shorter than the panel has no viewport; its aspect would be
  // infinite or not a number.
  if (HasViewport()) modelView.SetAspect(static_cast<double>(w) / h);
  glutPostRedisplay();
}

void OnMouse(int button, int state, int x, int y) {
  if (!HasViewport()) return;
  prevX = NormalX(x);
  prevY = NormalY(y);
  if (state == GLUT_UP) {
    if (button == GLUT_LEFT_BUTTON || button == GLUT_MIDDLE_BUTTON ||
        button == GLUT_RIGHT_BUTTON) {
      dragMode = DRAG_NONE;
    }
  } else if (state == GLUT_DOWN) {
    if (button == GLUT_LEFT_BUTTON) dragMode = DRAG_LEFT;
    if (button == GLUT_MIDDLE_BUTTON) dragMode = DRAG_MIDDLE;
    if (button == GLUT_RIGHT_BUTTON) dragMode = DRAG_RIGHT;
  }
}

void OnMotion(int x, int y) {
  if (dragMode != DRAG_MIDDLE || !HasViewport()) {
    glutPostRedisplay();
    return;
  }
  const double cu = NormalX(x);
  const double cv = NormalY(y);
  modelView.SetRotZ(modelView.spin + (cu - prevX) * kTurnDegrees);
  const double r = modelView.tilt - (cv - prevY) * kTurnDegrees;
  modelView.SetRotX(r > kTiltMax ? kTiltMax : (r < kTiltMin ? kTiltMin : r));
  prevX = cu;
  prevY = cv;
  glutPostRedisplay();
}

void OnSpecial(int key, int, int) {
  switch (key) {
    case GLUT_KEY_LEFT: modelView.SetPanX(modelView.panX - kPanStep); break;
    case GLUT_KEY_RIGHT: modelView.SetPanX(modelView.panX + kPanStep); break;
    case GLUT_KEY_UP: modelView.SetPanY(modelView.panY + kPanStep); break;
    case GLUT_KEY_DOWN: modelView.SetPanY(modelView.panY - kPanStep); break;
    case GLUT_KEY_PAGE_UP:
      if (glutGetModifiers() != 0) {
        if (modelView.perspective) modelView.SetFovy(modelView.fovy + kFovyStep);
      } else {
        modelView.SetScale(modelView.scale * kZoomIn);
      }
      break;
    case GLUT_KEY_PAGE_DOWN:
      if (glutGetModifiers() != 0) {
        if (modelView.perspective) modelView.SetFovy(modelView.fovy - kFovyStep);
      } else {
        modelView.SetScale(modelView.scale * kZoomOut);
      }
      break;
    case GLUT_KEY_END:
      // The next frame shows it; the idle callback asks for one anyway.
      modelView.SetPerspective(!modelView.perspective);
      return;
    default: break;
  }
  glutPostRedisplay();
}

void OnKeyboard(unsigned char key, int, int) {
  if (key == kEscape || key == 'Q' || key == 'q') Quit();
  glutPostRedisplay();
}
