// The control panel along the bottom of a window: the Expression field and
// the time group (Time field, Back, Play/Pose). Built from the ui layer
// alone, so that the panel tests drive the program's own panel.
#pragma once

#include <string>

#include "scene/time_field.h"
#include "ui/glui.h"
#include "ui/panel_style.h"

// The sizes of the entry boxes, in pixels. The Expression row is as high
// as the time row, so that the strip is kPanelStripHeight (scene/viewport.h).
inline constexpr int kExpressionBoxWidth = 400;
inline constexpr int kExpressionBoxHeight = static_cast<int>(panel_style::kRowHeight);
inline constexpr int kTimeBoxWidth = 100;

// The ids the controls hand to the panel's callback.
enum ControlId { kControlExpression = 1, kControlBack = 2, kControlPlay = 3, kControlTime = 4 };

// The controls the shell talks to after the panel is built.
struct PanelControls {
  GLUI* glui;
  GLUI_EditText* editExp;
  GLUI_Panel* panelTime;
  GLUI_EditText* editTime;
  GLUI_Button* buttonPlay;
};

// Creates the panel as window's bottom sub-window, with startText in the
// Expression field, the Time field clamping to [kTimeMin, kTimeMax] and the button
// named "Pose"; every control calls onControl with its ControlId.
PanelControls BuildPanel(int window, const std::string& startText, GLUI_Update_CB onControl);

// One play step of the time: time + kTimeStep through the Time field,
// which clamps it and holds it at single precision; returns the field's
// value.
double StepTime(GLUI_EditText& timeField, double time);
