// Entry fields: a label and a one-line box. The box edits a copy of the
// text; only Enter commits it (and calls back). Leaving the box any other
// way drops the edit, so the box always shows the value in effect.
#include <algorithm>

#include <imgui.h>
#include <imgui_stdlib.h>

#include "text/float_text.h"
#include "ui/glui.h"
#include "ui/panel_style.h"

namespace {

// Typed and pasted characters both pass here; 1 drops the character.
int float_filter(ImGuiInputTextCallbackData* data) {
  return float_text::accepts(data->EventChar) ? 0 : 1;
}

// Expressions are ASCII: anything else would reach the console as bytes
// of another encoding than its lines.
int text_filter(ImGuiInputTextCallbackData* data) {
  return data->EventChar >= 0x20 && data->EventChar <= 0x7e ? 0 : 1;
}

}  // namespace

GLUI_EditText::GLUI_EditText(GLUI* owner, const char* name, int data_type, int id,
                             GLUI_Update_CB cb)
    : GLUI_Control(owner, name, id, cb), data_type_(data_type) {
  if (data_type_ == GLUI_EDITTEXT_FLOAT) show(float_text::format(float_val_));
}

void GLUI_EditText::show(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  // While the user edits, ImGui holds the edit; it is not overwritten.
  if (!was_active_) edit_ = text_;
  changed();
}

void GLUI_EditText::store_float(double value) {
  float_val_ = float_text::limit(value, limit_type_ == GLUI_LIMIT_CLAMP, low_, high_);
}

void GLUI_EditText::set_text(const char* text) {
  const std::string t = text ? text : "";
  if (data_type_ != GLUI_EDITTEXT_FLOAT) {
    show(t);
    return;
  }
  double v;
  if (float_text::parse(t, &v)) store_float(v);
  show(float_text::format(float_val_));
}

void GLUI_EditText::set_float_limits(float low, float high, int limit_type) {
  low_ = low;
  high_ = high;
  limit_type_ = limit_type;
  store_float(float_val_);
  if (data_type_ == GLUI_EDITTEXT_FLOAT) show(float_text::format(float_val_));
}

void GLUI_EditText::set_float_val(float value) {
  store_float(value);
  if (data_type_ == GLUI_EDITTEXT_FLOAT) show(float_text::format(float_val_));
}

void GLUI_EditText::commit() {
  if (data_type_ == GLUI_EDITTEXT_FLOAT) {
    double v;
    if (float_text::parse(edit_, &v)) store_float(v);  // else the value stays
    text_ = float_text::format(float_val_);
  } else {
    text_ = edit_;
  }
  edit_ = text_;
  fire();
}

void GLUI_EditText::draw() {
  const float h = height();
  const ImGuiStyle& style = ImGui::GetStyle();
  // The box is the font plus padding: pad so that it gets the set height.
  const float pad_y = std::max(0.0f, (h - ImGui::GetFontSize()) * 0.5f);
  ImGui::PushID(this);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(style.FramePadding.x, pad_y));
  if (!name_.empty()) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(name_.c_str());
    ImGui::SameLine();
  }
  ImGui::SetNextItemWidth(w_ > 0 ? static_cast<float>(w_) : panel_style::kEditWidth);
  const ImGuiInputTextFlags flags =
      ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CallbackCharFilter;
  const ImGuiInputTextCallback filter =
      data_type_ == GLUI_EDITTEXT_FLOAT ? float_filter : text_filter;
  const bool entered = ImGui::InputText("##text", &edit_, flags, filter);
  const bool active = ImGui::IsItemActive();
  const ImVec2 lo = ImGui::GetItemRectMin();
  const ImVec2 hi = ImGui::GetItemRectMax();
  box_[0] = lo.x;
  box_[1] = lo.y;
  box_[2] = hi.x;
  box_[3] = hi.y;
  ImGui::PopStyleVar();
  ImGui::PopID();

  if (entered) {
    commit();
  } else if (was_active_ && !active) {
    edit_ = text_;  // left without Enter: the edit is dropped
    changed();
  }
  was_active_ = active && !entered;
  if (was_active_) owner_->field_active();
}

bool GLUI_EditText::box_contains(int x, int y) const {
  const float fx = static_cast<float>(x);
  const float fy = static_cast<float>(y);
  return fx >= box_[0] && fx < box_[2] && fy >= box_[1] && fy < box_[3];
}
