// The program's start-up, everything before the main loop: banner, model,
// window, panel, keys and the first evaluation of the start-up text.
#pragma once

#include <string>

// argc and argv go to glutInit unchanged; startText is put into the
// Expression field, compiled and evaluated. Prints the start-up console.
void StartViewer(int* argc, char** argv, const std::string& startText);
