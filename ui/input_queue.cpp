#include "ui/input_queue.h"

#include <cfloat>

#include <imgui.h>

namespace {

// The ImGui GLUT backend's key map: characters index KeysDown by their code,
// special keys by 256 + the GLUT key code.
constexpr int kSpecialBase = 256;

// GLUT buttons are left 0, middle 1, right 2; ImGui counts left, right, middle.
int imgui_button(int glut_button) {
  switch (glut_button) {
    case 0: return 0;
    case 1: return 2;
    case 2: return 1;
    default: return -1;
  }
}

void set_mods(ImGuiIO& io, int mods) {
  io.KeyShift = (mods & kModShift) != 0;
  io.KeyCtrl = (mods & kModCtrl) != 0;
  io.KeyAlt = (mods & kModAlt) != 0;
}

void set_char_key(ImGuiIO& io, int c, bool down) {
  // GLUT turns Ctrl+letter into 1..26; shortcuts look at the letter keys.
  if (c >= 1 && c <= 26) {
    io.KeysDown[c] = io.KeysDown[c - 1 + 'a'] = io.KeysDown[c - 1 + 'A'] = down;
  } else if (c >= 'a' && c <= 'z') {
    io.KeysDown[c] = io.KeysDown[c - 'a' + 'A'] = down;
  } else if (c >= 'A' && c <= 'Z') {
    io.KeysDown[c] = io.KeysDown[c - 'A' + 'a'] = down;
  } else if (c >= 0 && c < kSpecialBase) {
    io.KeysDown[c] = down;
  }
  if (down && c >= 32 && c != 127) io.AddInputCharacter(static_cast<unsigned>(c));
}

}  // namespace

void InputQueue::push_key(InputEvent::Kind kind, int code, int mods) {
  InputEvent e{kind};
  e.code = code;
  e.mods = mods;
  e.down = true;
  events_.push_back(e);
  e.down = false;
  events_.push_back(e);
}

void InputQueue::push_click_outside() {
  InputEvent e{InputEvent::kButton};
  e.code = 0;
  e.x = e.y = -100000;
  e.down = true;
  events_.push_back(e);
  e.down = false;
  events_.push_back(e);
  events_.push_back(InputEvent{InputEvent::kLeave});
}

bool InputQueue::apply_step(ImGuiIO& io) {
  while (!events_.empty()) {
    const InputEvent e = events_.front();
    events_.pop_front();
    switch (e.kind) {
      case InputEvent::kMotion:
        io.MousePos = ImVec2(static_cast<float>(e.x), static_cast<float>(e.y));
        break;
      case InputEvent::kLeave:
        io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
        break;
      case InputEvent::kButton: {
        const int b = imgui_button(e.code);
        if (b < 0) break;  // wheel and extra buttons: nothing in the panel scrolls
        io.MousePos = ImVec2(static_cast<float>(e.x), static_cast<float>(e.y));
        io.MouseDown[b] = e.down;
        set_mods(io, e.mods);
        return true;
      }
      case InputEvent::kKey:
        set_mods(io, e.mods);
        set_char_key(io, e.code, e.down);
        return true;
      case InputEvent::kSpecial:
        set_mods(io, e.mods);
        if (e.code >= 0 && e.code < kSpecialBase) io.KeysDown[kSpecialBase + e.code] = e.down;
        return true;
    }
  }
  return false;
}
