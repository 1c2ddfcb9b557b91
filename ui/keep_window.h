// GLUT acts on the current window; code that has to act on another one
// keeps the caller's current window with this and gets it back at the end
// of the scope.
#pragma once

class KeepWindow {
 public:
  KeepWindow();
  // Makes the kept window current again if another one is (and if there
  // was one).
  ~KeepWindow();
  KeepWindow(const KeepWindow&) = delete;
  KeepWindow& operator=(const KeepWindow&) = delete;

 private:
  int window_;
};
