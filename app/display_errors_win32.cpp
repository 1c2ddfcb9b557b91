#include "app/display_errors.h"

#include <windows.h>

#include <cstdlib>

// No display server to lose: a window's end comes to GLUT as a message.
// DISPLAY, which users with an X server beside Windows have set, names no
// Windows display, yet freeglut takes it for one and reports a failed
// CreateDC at every start: it is dropped before glutInit reads it.
void EndOnDisplayErrors() {
  _putenv("DISPLAY=");
  SetEnvironmentVariableW(L"DISPLAY", nullptr);
}
