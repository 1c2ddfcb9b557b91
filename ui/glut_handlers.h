// The layer's GLUT callbacks: those of the panel sub-windows, and those it
// puts in front of the program's functions on the main windows.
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

 private:
  static GLUI_Master_Object::State& master();
  static GLUI* editing_panel(int window);
  static GLUI* this_panel();
  template <typename Key, typename Pick>
  static void key_over_main(InputEvent::Kind kind, Key key, int x, int y, Pick pick);
  template <typename Key, typename Pick>
  static void key_over_panel(GLUI* p, InputEvent::Kind kind, Key key, int x, int y, Pick pick);
};
