#include "text/console.h"

#include <csignal>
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

void Guard() {
  // Without a reader a write then fails with EPIPE instead of killing the
  // process. A standard stream keeps its failed state and drops later
  // lines, which nobody could read anyway (it throws nothing: its exception
  // mask stays empty); the viewer's console writer sees the EPIPE and stops
  // writing.
  std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace console
