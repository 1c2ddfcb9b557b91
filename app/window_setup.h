// Opens the main window, registers the callbacks, sets the lights, the
// material and the camera's start-up pose.
#pragma once

void OpenWindow(int* argc, char** argv);
