#include "app/console_guard.h"

#include <csignal>

void GuardConsole() {
  // Without a reader a write then fails with EPIPE instead of killing the
  // process. In the picture command std::cout keeps its failed state and
  // drops later lines, which nobody could read anyway (it throws nothing:
  // its exception mask stays empty); the viewer's console writer sees the
  // EPIPE and stops writing.
  std::signal(SIGPIPE, SIG_IGN);
}
