/*
 * Builds the bottom strip, the expression box above a row of time controls, and returns pointers
 * to those the caller needs later. Playback then advances through the same time box, so the limits
 * set while building also bound each step.
 */
#include "app/panel_layout.h"

#include "text/messages.h"

PanelControls BuildPanel(int window, const std::string& startText, GLUI_Update_CB onControl) {
  PanelControls c{};
  c.glui = GLUI_Master.create_glui_subwindow(window, GLUI_SUBWINDOW_BOTTOM);
  c.glui->set_main_gfx_window(window);

  // The nullptr binds no live variable, so the text has to be read from the control itself.
  c.editExp = c.glui->add_edittext(msg::kLabelExpression, GLUI_EDITTEXT_TEXT, nullptr, kControlExpression,
                                   onControl);
  c.editExp->set_w(kExpressionBoxWidth);
  c.editExp->set_h(kExpressionBoxHeight);
  c.editExp->set_text(startText.c_str());

  c.panelTime = c.glui->add_panel(msg::kLabelTimePanel, GLUI_PANEL_NONE);
  c.editTime = c.glui->add_edittext_to_panel(c.panelTime, msg::kLabelTime, GLUI_EDITTEXT_FLOAT, nullptr,
                                             kControlTime, onControl);
  c.editTime->set_float_limits(kTimeMin, kTimeMax, GLUI_LIMIT_CLAMP);
  c.editTime->set_w(kTimeBoxWidth);
  // Controls added after this go into a new column beside the Time field; false draws no dividing
  // line.
  c.glui->add_column_to_panel(c.panelTime, false);
  c.glui->add_button_to_panel(c.panelTime, msg::kLabelBack, kControlBack, onControl);
  c.glui->add_column_to_panel(c.panelTime, false);
  c.buttonPlay = c.glui->add_button_to_panel(c.panelTime, msg::kLabelPose, kControlPlay, onControl);
  // Measured and placed now: the window shows with the strip in place.
  c.glui->show_first_frame();
  return c;
}

double StepTime(GLUI_EditText& timeField, double time) {
  timeField.set_float_val(static_cast<float>(time + kTimeStep));
  // Reading back matters: a step past a limit returns the limit, not the raw sum.
  return timeField.get_float_val();
}
