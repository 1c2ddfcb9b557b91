/*
 * Holds the program-wide output pointer in a function-local static, so it is set before first use.
 */
#include "text/console.h"

#include <iostream>

namespace console {

namespace {

std::ostream*& Current() {
  static std::ostream* out = &std::cout;
  return out;
}

}  // namespace

void SetDestination(std::ostream* out) { Current() = out; }

std::ostream* Destination() { return Current(); }

}  // namespace console
