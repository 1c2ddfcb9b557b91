// The viewer's start-up, everything before the main loop: banner, model,
// window, panel, keys and the first evaluation.
#pragma once

#include <string>

// argc and argv go to glutInit unchanged; startText is put into the
// Expression field, compiled and evaluated. Prints the start-up console.
// The window manager's close button then ends the viewer as a quit key does.
void StartViewer(int* argc, char** argv, const std::string& startText);

