#include "app/quit.h"

#include <cstdlib>

#include "app/globals.h"

void Quit() {
  delete pElemArySet;
  pElemArySet = nullptr;
  delete pNodeArySet;
  pNodeArySet = nullptr;
  std::exit(0);
}
