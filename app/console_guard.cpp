#include "app/console_guard.h"

#include <csignal>

void GuardConsole() {
  // Without a reader a write then fails with EPIPE instead of killing the
  // process; std::cout keeps its failed state and drops later lines, which
  // nobody could read anyway. It throws nothing: its exception mask stays
  // empty.
  std::signal(SIGPIPE, SIG_IGN);
}
