#include "app/window_close.h"

#include <GL/freeglut.h>

#include "app/globals.h"
#include "app/quit.h"
#include "ui/keep_window.h"

namespace {

// GLUT calls this on WM_DELETE_WINDOW, after it has destroyed the panel's
// sub-window and before its own exit; Quit never returns to it.
void OnWindowClose() { Quit(); }

}  // namespace

void QuitOnWindowClose() {
  KeepWindow keep;
  glutSetWindow(mainWindow);
  glutCloseFunc(OnWindowClose);
}
