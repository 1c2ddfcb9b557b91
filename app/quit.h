// The one way the viewer ends on the user's word (a quit key or the
// window's close button).
#pragma once

// Xlib's own declaration (its header defines macros, None, that clash with
// names of the program); only a name on Windows, where nullptr is passed.
typedef struct _XDisplay Display;

// Deletes the element array set, then the node array set (their trace
// lines come in that order) and exits with status 0.
[[noreturn]] void Quit();

// Writes the console's waiting lines as far as the reader takes them within
// console::kFinishMs, for every end of the program. If the reader does not
// take them at once, the X connection to display (if any) is shut first,
// so the windows go while the program waits for the reader.
void FinishConsole(Display* display);

// The X display of GLUT's current context; nullptr on Windows.
Display* CurrentDisplay();
