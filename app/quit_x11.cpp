#include "app/quit.h"

#include <sys/socket.h>

#include "app/console_writer.h"

// After the program's headers: Xlib's macros would clash with their names.
#include <GL/glx.h>

void FinishConsole(Display* display) {
  // Nothing is drawn or asked of the server after this.
  if (!console::WriteSome() && display) shutdown(ConnectionNumber(display), SHUT_RDWR);
  console::WriteAll();
}

Display* CurrentDisplay() { return glXGetCurrentDisplay(); }
