// What the viewer's panel does: built on the main window with its controls
// kept in the globals, and the callback every control calls.
#pragma once

#include <string>

// BuildPanel on mainWindow with OnControl; keeps the controls in the
// globals and sets isPlaying, the step's last act.
void OpenPanel(const std::string& startText);
void OnControl(int id);
