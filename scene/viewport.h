// The viewer's window and the 3D viewport above its panel: the picture
// command's default size, known without a window.
#pragma once

#include "ui/panel_style.h"

// The main window's client area in pixels, panel included.
inline constexpr int kWindowWidth = 500;
inline constexpr int kWindowHeight = 500;

// The panel's rows: the Expression field, and the time group beneath it.
inline constexpr int kPanelRows = 2;
inline constexpr int kPanelStripHeight = panel_style::StripHeight(kPanelRows);

inline constexpr int kViewportWidth = kWindowWidth;
inline constexpr int kViewportHeight = kWindowHeight - kPanelStripHeight;
