// Opens the main window, registers the callbacks, sets the lights, the
// material and the camera's start-up pose.
#pragma once

// The main window's client area in pixels, panel included.
inline constexpr int kWindowWidth = 500;
inline constexpr int kWindowHeight = 500;

void OpenWindow(int* argc, char** argv);
