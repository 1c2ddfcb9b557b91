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

void BuildPanel(const std::string& startText) {
  glui = GLUI_Master.create_glui_subwindow(mainWindow, GLUI_SUBWINDOW_BOTTOM);
  glui->set_main_gfx_window(mainWindow);

  editExp = glui->add_edittext(msg::kLabelExpression, GLUI_EDITTEXT_TEXT, nullptr, kControlExpression,
                               OnControl);
  editExp->set_w(400);
  editExp->set_h(20);
  editExp->set_text(startText.c_str());

  panelTime = glui->add_panel(msg::kLabelTimePanel, GLUI_PANEL_NONE);
  editTime = glui->add_edittext_to_panel(panelTime, msg::kLabelTime, GLUI_EDITTEXT_FLOAT, nullptr,
                                         kControlTime, OnControl);
  editTime->set_float_limits(-1000.0f, 1000.0f, GLUI_LIMIT_CLAMP);
  editTime->set_w(100);
  glui->add_column_to_panel(panelTime, false);
  glui->add_button_to_panel(panelTime, msg::kLabelBack, kControlBack, OnControl);
  glui->add_column_to_panel(panelTime, false);
  buttonPlay = glui->add_button_to_panel(panelTime, msg::kLabelPose, kControlPlay, OnControl);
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
      SetTimeKey(expression, curTime);
      EvalSurface();
      glutPostRedisplay();
      break;
    case kControlPlay:
      std::cout << msg::kPlayPoseButton << std::endl;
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
