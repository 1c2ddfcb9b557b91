/*
 * Records the current GLUT window, then switches back only if it changed.
 */
#include "ui/keep_window.h"

#include <GL/freeglut.h>

KeepWindow::KeepWindow() : window_(glutGetWindow()) {}

KeepWindow::~KeepWindow() {
  if (window_ && glutGetWindow() != window_) glutSetWindow(window_);
}
