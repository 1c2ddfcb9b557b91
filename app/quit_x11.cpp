#include "app/quit.h"

#include <sys/socket.h>

#include <cstdlib>

#include "app/console_writer.h"
#include "app/globals.h"

// After the program's headers: Xlib's macros would clash with their names.
#include <GL/glx.h>

void FinishConsole(Display* display) {
  // Nothing is drawn or asked of the server after this.
  if (!console::WriteSome() && display) shutdown(ConnectionNumber(display), SHUT_RDWR);
  console::WriteAll();
}

void Quit() {
  delete pElemArySet;
  pElemArySet = nullptr;
  delete pNodeArySet;
  pNodeArySet = nullptr;
  // A quit key or the close button runs with GLUT's context current.
  FinishConsole(glXGetCurrentDisplay());
  std::exit(0);
}
