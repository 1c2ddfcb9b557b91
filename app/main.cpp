// Tessellavoraquinth: draws z = f(x, y, t) over a triangle mesh of the
// square -1..1 as a lit, colour-coded surface.
#include <GL/freeglut.h>

#include <string>

#include "app/console_writer.h"
#include "app/display_errors.h"
#include "app/viewer.h"
#include "text/console.h"
#include "text/messages.h"

int main(int argc, char** argv) {
  console::Guard();
  // The window must never wait for the console's reader.
  console::Open();
  EndOnDisplayErrors();
  const std::string startText = msg::kStartupExpression;
  StartViewer(&argc, argv, startText);

  console::Line() << msg::kEnterGuiLoop;
  glutMainLoop();
  return 0;
}
