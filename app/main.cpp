// Tessellavoraquinth: draws z = f(x, y, t) over a triangle mesh of the
// square -1..1 as a lit, colour-coded surface.
#include <GL/glut.h>

#include <iostream>
#include <string>

#include "app/control_panel.h"
#include "app/globals.h"
#include "app/model_setup.h"
#include "app/window_setup.h"
#include "text/messages.h"

int main(int argc, char** argv) {
  PrintBanner();
  BuildModel();
  OpenWindow(&argc, argv);

  const std::string startText = msg::kStartupExpression;
  BuildPanel(startText);
  // Keys before the compile: SetExp finds variables only among existing keys.
  BindKeys();
  std::cout << msg::kSetExpLine << std::endl;
  CompileExpression(startText);
  std::cout << startText << std::endl;
  EvalSurface();

  std::cout << msg::kEnterGuiLoop << std::endl;
  glutMainLoop();
  return 0;
}
