// The control base, buttons and panels (groups of columns).
#include <algorithm>

#include <imgui.h>

#include "ui/glui.h"
#include "ui/panel_style.h"

// --- GLUI_Control ---

GLUI_Control::GLUI_Control(GLUI* owner, const char* name, int id, GLUI_Update_CB cb)
    : owner_(owner), name_(name ? name : ""), id_(id), callback_(cb) {}

GLUI_Control::~GLUI_Control() = default;

void GLUI_Control::set_w(int w) {
  w_ = std::max(0, w);
  changed();
}

void GLUI_Control::set_h(int h) {
  h_ = std::max(0, h);
  owner_->relayout();
  changed();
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
  changed();
}

float GLUI_Control::layout_height() const {
  return h_ > 0 ? static_cast<float>(h_) : panel_style::kRowHeight;
}

void GLUI_Control::changed() { owner_->control_changed(); }

void GLUI_Control::fire() {
  if (callback_) owner_->queue_callback(callback_, id_);
}

// --- GLUI_Button ---

GLUI_Button::GLUI_Button(GLUI* owner, const char* name, int id, GLUI_Update_CB cb)
    : GLUI_Control(owner, name, id, cb) {
  rebuild_label();
}

void GLUI_Button::rebuild_label() {
  // "###" keeps the ImGui id fixed while the shown name changes.
  label_ = name_ + "###button";
}

void GLUI_Button::draw() {
  if (label_.size() != name_.size() + 9 || label_.compare(0, name_.size(), name_) != 0)
    rebuild_label();
  const ImGuiStyle& style = ImGui::GetStyle();
  const float natural = ImGui::CalcTextSize(name_.c_str()).x + 2.0f * style.FramePadding.x;
  const float w = w_ > 0 ? static_cast<float>(w_) : std::max(panel_style::kButtonWidth, natural);
  ImGui::PushID(this);
  if (ImGui::Button(label_.c_str(), ImVec2(w, layout_height()))) fire();
  ImGui::PopID();
}

// --- GLUI_Panel ---

GLUI_Panel::GLUI_Panel(GLUI* owner, const char* name, int type)
    : GLUI_Control(owner, name, -1, nullptr), type_(type), columns_(1) {}

GLUI_Panel::~GLUI_Panel() = default;

void GLUI_Panel::add(GLUI_Control* control) { columns_.back().controls.push_back(control); }

void GLUI_Panel::start_column(bool draw_bar) {
  columns_.push_back(Column{});
  columns_.back().bar_before = draw_bar;
}

namespace {

// Space a framed panel adds: its name above, a margin inside the frame.
constexpr float kFrameMargin = 4.0f;

bool framed(int type) { return type != GLUI_PANEL_NONE; }

// Name row and its gap above the frame, gap and margin below it.
constexpr float kFrameExtra = panel_style::kFontSize + 2.0f * panel_style::kRowGap + kFrameMargin;

}  // namespace

float GLUI_Panel::layout_height() const {
  return content_height() + (framed(type_) ? kFrameExtra : 0.0f);
}

float GLUI_Panel::content_height() const {
  float tallest = 0.0f;
  for (const Column& column : columns_) {
    float h = 0.0f;
    for (size_t i = 0; i < column.controls.size(); ++i)
      h += column.controls[i]->layout_height() + (i > 0 ? panel_style::kRowGap : 0.0f);
    tallest = std::max(tallest, h);
  }
  return tallest;
}

void GLUI_Panel::draw() {
  // A disabled panel greys out and blocks everything inside it.
  if (!enabled_) ImGui::BeginDisabled();
  if (framed(type_)) {
    ImGui::TextUnformatted(name_.c_str());
    ImGui::Indent(kFrameMargin);
  }
  ImGui::BeginGroup();
  const float content_h = content_height();
  for (size_t c = 0; c < columns_.size(); ++c) {
    const Column& column = columns_[c];
    if (c > 0) {
      ImGui::SameLine();
      if (column.bar_before) {
        const ImVec2 p = ImGui::GetCursorScreenPos();
        ImGui::GetWindowDrawList()->AddLine(p, ImVec2(p.x, p.y + content_h),
                                            ImGui::GetColorU32(ImGuiCol_Separator));
        ImGui::Dummy(ImVec2(1.0f, content_h));
        ImGui::SameLine();
      }
    }
    ImGui::BeginGroup();
    for (GLUI_Control* control : column.controls) {
      if (!control->enabled_) ImGui::BeginDisabled();
      control->draw();
      if (!control->enabled_) ImGui::EndDisabled();
    }
    ImGui::EndGroup();
  }
  ImGui::EndGroup();
  if (framed(type_)) {
    ImGui::Unindent(kFrameMargin);
    const ImVec2 lo = ImGui::GetItemRectMin();
    const ImVec2 hi = ImGui::GetItemRectMax();
    ImGui::GetWindowDrawList()->AddRect(
        ImVec2(lo.x - kFrameMargin + 1.0f, lo.y - kFrameMargin + 1.0f),
        ImVec2(hi.x + kFrameMargin, hi.y + kFrameMargin), ImGui::GetColorU32(ImGuiCol_Border));
    ImGui::Dummy(ImVec2(0.0f, kFrameMargin));
  }
  if (!enabled_) ImGui::EndDisabled();
}
