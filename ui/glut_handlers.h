// The layer's GLUT callbacks: those of the panel sub-windows, and those it
// puts in front of the program's functions on the main windows; and what
// GLUT does with a panel frame's report.
#pragma once

#include "ui/glui.h"
#include "ui/panel_input.h"

struct GlutHandlers {
  // Main windows.
  static void main_keyboard(unsigned char key, int x, int y);
  static void main_special(int key, int x, int y);
  static void main_mouse(int button, int state, int x, int y);
  static void main_reshape(int w, int h);
  static void idle();
  // Panel sub-windows.
  static void sub_display();
  static void sub_reshape(int w, int h);
  static void sub_keyboard(unsigned char key, int x, int y);
  static void sub_special(int key, int x, int y);
  static void sub_mouse(int button, int state, int x, int y);
  static void sub_motion(int x, int y);
  static void sub_entry(int state);
  static void timer(int panel_index);

  // GLUI::show_first_frame: a frame before the main loop that measures
  // and places the strip; it takes no input and calls nothing back.
  static void show_first_frame(GLUI* p);

 private:
  static void window_size(int window, int* w, int* h);
  // Draws a frame in p's sub-window, laid out at w x h (or at the
  // window's size), swaps it in and returns its report.
  static PanelReport draw_in_window(GLUI* p, int w, int h);
  static PanelReport draw_in_window(GLUI* p);
  // Draws a frame in p's sub-window, then acts on its report: fits the
  // strip, then runs the fired controls' callbacks.
  static void show_frame(GLUI* p);
  // Before a reshape of window: frames for its strips whose controls
  // changed since their last one (all of them at a first reshape that
  // comes before the program showed their first frame), their
  // heights taken without a reshape of their own, their callbacks run.
  static void measure_changed_strips(int window);
  // The strip becomes h high; on a window already shown, through its reshape.
  static void fit_strip(GLUI* p, int h);
  // Along the bottom of a parent window of that size.
  static void place_strip(GLUI* p, int parent_w, int parent_h);
  static void run_callbacks(GLUI* p, const PanelReport& report);
  // Shows the input p holds (frames until none waits), callbacks and all.
  static void settle(GLUI* p);

  static GLUI_Master_Object::State& master();
  static GLUI* editing_panel(int window);
  static GLUI* this_panel();
  template <typename Key, typename Pick>
  static void key_over_main(InputEvent::Kind kind, Key key, int x, int y, Pick pick);
  template <typename Key, typename Pick>
  static void key_over_panel(GLUI* p, InputEvent::Kind kind, Key key, int x, int y, Pick pick);
};
