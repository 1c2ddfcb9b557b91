// console::Guard on Windows: the console's bytes as on Linux. A reader that
// goes away costs no signal there; a write then fails.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "text/console.h"
#include "text/whole_lines.h"

namespace console {

namespace {

// The texts' code page (text/messages.h).
constexpr UINT kShiftJis = 932;

UINT savedOutputCodePage = 0;

void RestoreCodePage() { SetConsoleOutputCP(savedOutputCodePage); }

void Binary() {
  // Binary: a PNG on standard output stays exact, and a line ends in \n
  // alone, as on Linux.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace

void Guard() {
  Binary();
  // A real console shows the Shift-JIS lines as Japanese; the console's code
  // page belongs to the shell too, so it is given back at exit.
  DWORD mode = 0;
  if (GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) && savedOutputCodePage == 0) {
    savedOutputCodePage = GetConsoleOutputCP();
    if (savedOutputCodePage != kShiftJis && SetConsoleOutputCP(kShiftJis)) std::atexit(RestoreCodePage);
  }
}

void GuardWholeLines() {
  Binary();
  UseWholeLines();
}

}  // namespace console
