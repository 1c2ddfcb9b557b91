// The control base, buttons and panels (groups of columns).
#include <algorithm>

#include <imgui.h>

#include "ui/glui.h"
#include "ui/panel_style.h"

// --- GLUI_Control ---

GLUI_Control::GLUI_Control(GLUI* owner, const char* name, int id, GLUI_Update_CB cb)
    : owner_(owner), name_(name ? name : ""), id_(id), callback_(cb) {}

GLUI_Control::~GLUI_Control() = default;

// Zero means no width was set, and a negative value becomes zero: a button then sizes itself and
// an entry field uses its default.
void GLUI_Control::set_w(int w) {
  w_ = std::max(0, w);
  changed();
}

void GLUI_Control::set_h(int h) {
  h_ = std::max(0, h);
  owner_->layout_changed();
}

void GLUI_Control::enable() {
  if (enabled_) return;
  enabled_ = true;
  changed();
}

void GLUI_Control::disable() {
  if (!enabled_) return;
  enabled_ = false;
  changed();
}

void GLUI_Control::set_name(const char* name) {
  name_ = name ? name : "";
  renamed();
  changed();
}

float GLUI_Control::height() const {
  return h_ > 0 ? static_cast<float>(h_) : ImGui::GetFrameHeight();
}

void GLUI_Control::changed() { owner_->control_changed(); }

// Only queues: the callback goes into the report of the frame being drawn. draw_frame clears that
// report when it starts, so call this from within draw.
void GLUI_Control::fire() {
  if (callback_) owner_->queue_callback(callback_, id_);
}

// --- GLUI_Button ---

GLUI_Button::GLUI_Button(GLUI* owner, const char* name, int id, GLUI_Update_CB cb)
    : GLUI_Control(owner, name, id, cb) {
  // The base constructor cannot reach this override, so the label is built here.
  renamed();
}

void GLUI_Button::renamed() {
  // "###" keeps the ImGui id fixed while the shown name changes.
  label_ = name_ + "###button";
}

void GLUI_Button::draw() {
  const ImGuiStyle& style = ImGui::GetStyle();
  // Measured on name_, as label_ also holds the id suffix.
  const float natural = ImGui::CalcTextSize(name_.c_str()).x + 2.0f * style.FramePadding.x;
  const float w = w_ > 0 ? static_cast<float>(w_) : std::max(panel_style::kButtonWidth, natural);
  // Every button has the same id text; the pointer tells them apart.
  ImGui::PushID(this);
  if (ImGui::Button(label_.c_str(), ImVec2(w, height()))) fire();
  ImGui::PopID();
}

// --- GLUI_Panel ---

GLUI_Panel::GLUI_Panel(GLUI* owner, const char* name)
    : GLUI_Control(owner, name, -1, nullptr), columns_(1) {}

GLUI_Panel::~GLUI_Panel() = default;

// Ownership stays with the GLUI's owned_ list.
void GLUI_Panel::add(GLUI_Control* control) { columns_.back().push_back(control); }

void GLUI_Panel::start_column() { columns_.emplace_back(); }

void GLUI_Panel::draw() {
  // A disabled panel greys out and blocks everything inside it.
  if (!enabled_) ImGui::BeginDisabled();
  // The outer group makes all columns one item, whose bottom edge draw_frame reads as the strip
  // height.
  ImGui::BeginGroup();
  for (size_t c = 0; c < columns_.size(); ++c) {
    if (c > 0) ImGui::SameLine();
    ImGui::BeginGroup();
    for (GLUI_Control* control : columns_[c]) {
      if (!control->enabled_) ImGui::BeginDisabled();
      control->draw();
      // Still matches line's BeginDisabled, since callbacks that could flip enabled_ are queued,
      // not run in draw.
      if (!control->enabled_) ImGui::EndDisabled();
    }
    ImGui::EndGroup();
  }
  ImGui::EndGroup();
  if (!enabled_) ImGui::EndDisabled();
}
