// Tessellavoraquinth: draws z = f(x, y, t) over a triangle mesh of the
// square -1..1 as a lit, colour-coded surface.
#include <GL/glut.h>

#include <iostream>
#include <string>

#include "app/console_guard.h"
#include "app/console_writer.h"
#include "app/display_errors.h"
#include "app/start_viewer.h"
#include "app/window_close.h"
#include "text/messages.h"

int main(int argc, char** argv) {
  GuardConsole();
  // The window must never wait for the console's reader.
  console::Open();
  EndOnDisplayErrors();
  const std::string startText = msg::kStartupExpression;
  StartViewer(&argc, argv, startText);
  QuitOnWindowClose();

  std::cout << msg::kEnterGuiLoop << std::endl;
  glutMainLoop();
  return 0;
}
