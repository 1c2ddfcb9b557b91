#include "app/viewer.h"

#include <GL/freeglut.h>

#include "app/callbacks.h"
#include "app/globals.h"
#include "app/panel_actions.h"
#include "app/quit.h"
#include "app/surface.h"
#include "scene/expression_keys.h"
#include "scene/scene.h"
#include "scene/surface_model.h"
#include "scene/viewport.h"
#include "text/console.h"
#include "text/messages.h"
#include "ui/glui.h"
#include "ui/glut_events.h"
#include "ui/keep_window.h"

namespace {

void PrintBanner() {
  for (const char* line : {msg::kBanner1, msg::kBanner2, msg::kBanner3, msg::kBanner4,
                           msg::kBanner5, msg::kBanner6, msg::kBanner7}) {
    console::Line() << line;
  }
  console::Line();
  console::Line();
}

void BuildModel() {
  pNodeArySet = new CNodeArySet;
  pElemArySet = new CElemArySet;
  surfIds = BuildSurfaceModel(*pNodeArySet, *pElemArySet);
  triDesc = ElemDesc{surfIds.elemAryId, surfIds.coordConnSegId, surfIds.coordSegId};
}

// Registers the callbacks, sets the lights, the material and the camera's
// start-up pose.
void OpenWindow(int* argc, char** argv) {
  glutInit(argc, argv);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
  glutInitWindowPosition(300, 300);
  glutInitWindowSize(kWindowWidth, kWindowHeight);
  mainWindow = glutCreateWindow(msg::kWindowTitle);
  glut_events::bound();

  GLUI_Master.set_glutKeyboardFunc(OnKeyboard);
  GLUI_Master.set_glutSpecialFunc(OnSpecial);
  GLUI_Master.set_glutMouseFunc(OnMouse);
  GLUI_Master.set_glutReshapeFunc(OnReshape);
  GLUI_Master.set_glutIdleFunc(OnIdle);
  glutMotionFunc(OnMotion);
  glutDisplayFunc(OnDisplay);

  SetLightsAndMaterial();
  PoseCamera(modelView);
  glEnable(GL_DEPTH_TEST);
}

// GLUT calls this on WM_DELETE_WINDOW, after it has destroyed the panel's
// sub-window and before its own exit; Quit never returns to it.
void OnWindowClose() { Quit(); }

void QuitOnWindowClose() {
  KeepWindow keep;
  glutSetWindow(mainWindow);
  glutCloseFunc(OnWindowClose);
}

}  // namespace

void StartViewer(int* argc, char** argv, const std::string& startText) {
  PrintBanner();
  BuildModel();
  OpenWindow(argc, argv);
  OpenPanel(startText);
  // Keys before the compile: SetExp finds variables only among existing keys.
  BindKeys(expression, surfIds.coordSegId, curTime);
  console::Line() << msg::kSetExpLine;
  CompileExpression(startText);
  console::Line() << startText;
  EvalSurface();
  QuitOnWindowClose();
}

