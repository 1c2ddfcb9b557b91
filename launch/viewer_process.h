// The viewer as the launcher runs it: its standard output and standard
// error on pipes to the launcher, its standard input the launcher's own.
#pragma once

#include <sys/types.h>

namespace viewer_process {

struct Viewer {
  pid_t pid;
  int output;  // the read ends of the viewer's standard output
  int errors;  // and of its standard error
};

// Starts the viewer found beside this program's own executable, else on
// PATH, with args (null-terminated) after its name. From then on SIGINT,
// SIGTERM and SIGHUP sent to the launcher go to the viewer (each that was
// not ignored when the launcher started). The viewer that cannot be
// started ends with 127 (not found) or 126, as a shell's does.
Viewer Start(char* const* args);

// Once the viewer has ended, its output gets this long to be written, so a
// stopped terminal keeps the launcher only as long as it keeps the viewer.
inline constexpr unsigned kFinishSeconds = 10;
// True once kFinishSeconds have passed since the viewer ended.
bool FinishTimeIsUp();

// Waits for the viewer to end; its exit status as a shell gives it: the
// viewer's own, or 128 + N when signal N ended it.
int Wait(pid_t pid);

}  // namespace viewer_process
