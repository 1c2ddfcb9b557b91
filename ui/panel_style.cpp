/*
 * Gives an ImGuiStyle the panel's look: ImGui's light colours first, then the panel's own sizes
 * and colours over them.
 */
#include "ui/panel_style.h"

#include <imgui.h>

namespace panel_style {

void apply(ImGuiStyle& style) {
  // Must come first: it fills the colour table and would overwrite the colours set below.
  ImGui::StyleColorsLight(&style);
  // StripHeight relies on these paddings and the row gap: two rows make 2 * 6 + 2 * 20 + 6 = 58
  // px.
  style.WindowPadding = ImVec2(kPadding, kPadding);
  style.FramePadding = ImVec2(4.0f, kFramePaddingY);
  style.ItemSpacing = ImVec2(kColumnGap, kRowGap);
  style.WindowRounding = 0.0f;
  style.FrameRounding = 0.0f;
  style.WindowBorderSize = 0.0f;
  style.FrameBorderSize = 1.0f;
  style.DisabledAlpha = 0.45f;

  ImVec4* c = style.Colors;
  const ImVec4 bg(kBackground[0], kBackground[1], kBackground[2], 1.0f);
  c[ImGuiCol_WindowBg] = bg;
  c[ImGuiCol_Text] = ImVec4(0.0f, 0.0f, 0.0f, 1.0f);
  c[ImGuiCol_TextDisabled] = ImVec4(0.45f, 0.45f, 0.45f, 1.0f);
  c[ImGuiCol_Border] = ImVec4(0.35f, 0.35f, 0.35f, 1.0f);
  c[ImGuiCol_BorderShadow] = ImVec4(0.0f, 0.0f, 0.0f, 0.0f);
  // One white for all three states, so a box keeps its colour when hovered or held.
  c[ImGuiCol_FrameBg] = ImVec4(1.0f, 1.0f, 1.0f, 1.0f);
  c[ImGuiCol_FrameBgHovered] = ImVec4(1.0f, 1.0f, 1.0f, 1.0f);
  c[ImGuiCol_FrameBgActive] = ImVec4(1.0f, 1.0f, 1.0f, 1.0f);
  c[ImGuiCol_Button] = ImVec4(0.88f, 0.88f, 0.88f, 1.0f);
  c[ImGuiCol_ButtonHovered] = ImVec4(0.94f, 0.94f, 0.94f, 1.0f);
  c[ImGuiCol_ButtonActive] = ImVec4(0.68f, 0.68f, 0.68f, 1.0f);
  c[ImGuiCol_TextSelectedBg] = ImVec4(0.26f, 0.59f, 0.98f, 0.45f);
  c[ImGuiCol_Separator] = ImVec4(0.45f, 0.45f, 0.45f, 1.0f);
}

}  // namespace panel_style
