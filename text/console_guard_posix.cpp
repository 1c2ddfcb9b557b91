// console::Guard on POSIX: a reader that goes away costs no signal.
#include <csignal>

#include "text/console.h"
#include "text/whole_lines.h"

namespace console {

void Guard() {
  // Without a reader a write then fails with EPIPE instead of killing the
  // process. A standard stream keeps its failed state and drops later
  // lines, which nobody could read anyway (it throws nothing: its exception
  // mask stays empty); the viewer's console writer sees the EPIPE and stops
  // writing.
  std::signal(SIGPIPE, SIG_IGN);
}

void GuardWholeLines() {
  Guard();
  UseWholeLines();
}

}  // namespace console
