#include "app/quit.h"

#include <cstdlib>

#include "app/globals.h"

void Quit() {
  delete pElemArySet;
  pElemArySet = nullptr;
  delete pNodeArySet;
  pNodeArySet = nullptr;
  // A quit key or the close button runs with GLUT's context current.
  FinishConsole(CurrentDisplay());
  std::exit(0);
}
