/*
 * Ties the panel's controls to the expression, the clock and the surface. OpenPanel stores the
 * built controls in globals, which OnControl then reads on each control event. Branches that
 * change the expression or the time re-evaluate the surface, while play/pose only flips the flag
 * PlayStep checks each frame.
 */
#include "app/control_panel.h"

#include <GL/glut.h>

#include <iostream>

#include "app/expression_keys.h"
#include "app/globals.h"
#include "app/model_setup.h"
#include "text/messages.h"
#include "ui/glui.h"

namespace {

void RestartTime() {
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
  isPlaying = true;
}

void OnControl(int id) {
  switch (id) {
    case kControlExpression: {
      const std::string text = editExp->get_text();
      std::cout << text << std::endl;
      CompileExpression(text);
      EvalSurface();
      if (timeIsUsed) {
        panelTime->enable();
      } else {
        panelTime->disable();
      }
      RestartTime();
      break;
    }
    case kControlBack:
      std::cout << msg::kBackButton << std::endl;
      RestartTime();
      // RestartTime resets only curTime and the field, so t is set here before the surface is
      // evaluated.
      SetTimeKey(expression, curTime);
      EvalSurface();
      glutPostRedisplay();
      break;
    case kControlPlay:
      std::cout << msg::kPlayPoseButton << std::endl;
      // The label names what the next press does: kLabelPlay goes up when playing stops.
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
