// What the master object keeps: the functions the program registered per
// GLUT window, the size each window had at its last reshape, and the panels.
#pragma once

#include <deque>
#include <vector>

#include "ui/glui.h"

struct GLUI_Master_Object::State {
  struct WindowFuncs {
    int window = 0;
    void (*keyboard)(unsigned char, int, int) = nullptr;
    void (*special)(int, int, int) = nullptr;
    void (*mouse)(int, int, int, int) = nullptr;
    void (*reshape)(int, int) = nullptr;
    int w = -1;  // size at the last reshape; -1 before the first
    int h = -1;
  };
  std::deque<WindowFuncs> windows;  // entries stay put as windows are added
  std::vector<GLUI*> panels;
  void (*idle)() = nullptr;

  WindowFuncs* find(int window) {
    for (WindowFuncs& f : windows)
      if (f.window == window) return &f;
    return nullptr;
  }
  WindowFuncs& at(int window) {
    if (WindowFuncs* f = find(window)) return *f;
    windows.push_back(WindowFuncs{});
    windows.back().window = window;
    return windows.back();
  }
  GLUI* panel_of_subwindow(int window) const {
    for (GLUI* p : panels)
      if (p->get_glut_window_id() == window) return p;
    return nullptr;
  }
};
