// The shell's panel: built on the main window with its controls kept in the
// globals, and its callback.
#pragma once

#include <string>

#include "app/panel_controls.h"

// BuildPanel on mainWindow with OnControl; keeps the controls in the
// globals and sets isPlaying, the step's last act.
void OpenPanel(const std::string& startText);
void OnControl(int id);
