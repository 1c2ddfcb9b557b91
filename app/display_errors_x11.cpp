#include "app/display_errors.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

#include "app/quit.h"
#include "text/messages.h"

namespace {

[[noreturn]] void End(Display* display, const char* line) {
  // The console's lines come before this one, as they were written first.
  FinishConsole(display);
  std::fflush(stdout);
  std::fputs(line, stderr);
  std::fputc('\n', stderr);
  // _Exit: this runs inside an Xlib call of GLUT or the GL driver, and
  // exit handlers that called back into them would meet the broken
  // connection again.
  std::_Exit(1);
}

// As fatal as Xlib's own handler: GLUT has no way to go on after an error.
// (The panel's selection client has a connection of its own; its errors
// come to it as events.)
int OnProtocolError(Display* display, XErrorEvent* error) {
  char name[128];
  XGetErrorText(display, error->error_code, name, sizeof name);
  char line[256];
  std::snprintf(line, sizeof line, msg::kErrXRequestFormat, name);
  End(display, line);
}

int OnConnectionLost(Display*) { End(nullptr, msg::kErrXConnectionLost); }

}  // namespace

void EndOnDisplayErrors() {
  XSetErrorHandler(OnProtocolError);
  XSetIOErrorHandler(OnConnectionLost);
}
