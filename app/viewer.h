// The viewer's start-up, everything before the main loop (banner, model,
// window, panel, keys, the first evaluation), the steps later callbacks
// repeat, and its ends.
#pragma once

#include <string>

// Xlib's own declaration; its header defines macros (None) that clash with
// names of the program.
typedef struct _XDisplay Display;

// argc and argv go to glutInit unchanged; startText is put into the
// Expression field, compiled and evaluated. Prints the start-up console.
// The window manager's close button then ends the viewer as a quit key does.
void StartViewer(int* argc, char** argv, const std::string& startText);

// Compiles text into the global expression and refreshes timeIsUsed.
bool CompileExpression(const std::string& text);
// Evaluates the expression into the value segment.
void EvalSurface();

// The one way the viewer ends on the user's word (a quit key or the
// window's close button): deletes the element array set, then the node
// array set (their trace lines come in that order) and exits with status 0.
[[noreturn]] void Quit();

// Writes the console's waiting lines as far as the reader takes them within
// console::kFinishMs, for every end of the program. If the reader does not
// take them at once, the connection to display (if any) is shut first, so
// the windows go while the program waits for the reader.
void FinishConsole(Display* display);
