// The panel's look: flat light grey, white entry boxes, thin dark frames.
#pragma once

struct ImGuiStyle;

namespace panel_style {

// Background of the strip (RGB, 0..1), a shade darker than a 0.9 grey
// main window so the strip reads as its own area.
inline constexpr float kBackground[3] = {0.80f, 0.80f, 0.80f};
// ImGui's built-in font, the height of a line of text.
inline constexpr float kFontSize = 13.0f;
// Makes entry boxes and buttons 20 px high: the font plus 2 * 3.5.
inline constexpr float kFramePaddingY = 3.5f;
inline constexpr float kRowHeight = kFontSize + 2 * kFramePaddingY;
// Natural width of a button, so "Play"/"Pose" swaps keep the layout.
inline constexpr float kButtonWidth = 80.0f;
// Width of an entry box whose width was not set.
inline constexpr float kEditWidth = 100.0f;

// Window padding and the gap between rows and between columns.
inline constexpr float kPadding = 6.0f;
inline constexpr float kRowGap = 6.0f;
inline constexpr float kColumnGap = 8.0f;

// Height of a strip of rows of controls, with the window's padding above
// and below; what the layer measures once the controls are laid out, known
// here without a window.
constexpr int StripHeight(int rows) {
  return static_cast<int>(2 * kPadding + rows * kRowHeight + (rows - 1) * kRowGap);
}

void apply(ImGuiStyle& style);

}  // namespace panel_style
