/*
 * Runs the panel: OpenPanel stores the built controls in the globals, and OnControl answers each
 * control by its id. A new time goes through curTime into the expression's time key, and
 * EvalSurface then recomputes the surface.
 */
#include "app/panel_actions.h"

#include <GL/freeglut.h>

#include "app/globals.h"
#include "app/panel_layout.h"
#include "app/surface.h"
#include "scene/expression_keys.h"
#include "text/console.h"
#include "text/messages.h"
#include "ui/glui.h"

namespace {

void RestartTime() {
  // Resets curTime and the field together; the caller still has to pass curTime on to the key.
  curTime = 0.0;
  editTime->set_float_val(0.0f);
}

}  // namespace

void OpenPanel(const std::string& startText) {
  const PanelControls panel = BuildPanel(mainWindow, startText, OnControl);
  glui = panel.glui;
  editExp = panel.editExp;
  panelTime = panel.panelTime;
  editTime = panel.editTime;
  buttonPlay = panel.buttonPlay;
  // Must agree with the button, which BuildPanel names Pose: starting from false, the first press
  // would only set Pose again.
  isPlaying = true;
}

void OnControl(int id) {
  switch (id) {
    case kControlExpression: {
      const std::string text = editExp->get_text();
      console::Line() << text;
      CompileExpression(text);
      if (timeIsUsed) {
        panelTime->enable();
      } else {
        panelTime->disable();
      }
      // The new expression is shown at the time the field now says.
      RestartTime();
      // EvalSurface takes no time argument, so the key must be set first.
      SetTimeKey(expression, curTime);
      EvalSurface();
      break;
    }
    case kControlBack:
      console::Line() << msg::kBackButton;
      RestartTime();
      SetTimeKey(expression, curTime);
      EvalSurface();
      glutPostRedisplay();
      break;
    case kControlPlay:
      console::Line() << msg::kPlayPoseButton;
      if (isPlaying) {
        buttonPlay->set_name(msg::kLabelPlay);
        isPlaying = false;
      } else {
        buttonPlay->set_name(msg::kLabelPose);
        isPlaying = true;
      }
      break;
    case kControlTime:
      curTime = editTime->get_float_val();
      SetTimeKey(expression, curTime);
      EvalSurface();
      glutPostRedisplay();
      break;
    default: break;
  }
}
