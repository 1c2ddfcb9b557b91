#include "ui/input_queue.h"

#include <cfloat>

#include <GL/freeglut.h>
#include <backends/imgui_impl_glut.h>
#include <imgui.h>

// Pointer events go through the backend's own handlers. Its key handlers
// cannot be used: they read glutGetModifiers(), which GLUT answers only
// inside an input callback, and keys reach ImGui later, in a panel frame.
// So keys are written here, to the backend's key map: characters index
// KeysDown by their code, special keys by 256 + the GLUT key code.

namespace {

constexpr int kSpecialBase = 256;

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

void InputQueue::push_press_and_release(InputEvent e) {
  e.down = true;
  events_.push_back(e);
  e.down = false;
  events_.push_back(e);
}

void InputQueue::push_key(InputEvent::Kind kind, int code, int mods) {
  InputEvent e{kind};
  e.code = code;
  e.mods = mods;
  push_press_and_release(e);
}

void InputQueue::push_click(int x, int y) {
  InputEvent e{InputEvent::kButton};
  e.code = GLUT_LEFT_BUTTON;
  e.x = x;
  e.y = y;
  push_press_and_release(e);
}

void InputQueue::push_click_outside() {
  push_click(-100000, -100000);
  events_.push_back(InputEvent{InputEvent::kLeave});
}

void InputQueue::push_text(const std::string& text) {
  texts_.push_back(text);
  events_.push_back(InputEvent{InputEvent::kText});
}

bool InputQueue::apply_step(ImGuiIO& io) {
  while (!events_.empty()) {
    const InputEvent e = events_.front();
    events_.pop_front();
    switch (e.kind) {
      case InputEvent::kMotion:
        ImGui_ImplGLUT_MotionFunc(e.x, e.y);
        break;
      case InputEvent::kLeave:
        io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
        break;
      case InputEvent::kButton:
        // Wheel and extra buttons: nothing in the panel scrolls.
        if (e.code < GLUT_LEFT_BUTTON || e.code > GLUT_RIGHT_BUTTON) break;
        ImGui_ImplGLUT_MouseFunc(e.code, e.down ? GLUT_DOWN : GLUT_UP, e.x, e.y);
        set_mods(io, e.mods);
        return true;
      case InputEvent::kKey:
        set_mods(io, e.mods);
        set_char_key(io, e.code, e.down);
        return true;
      case InputEvent::kSpecial:
        set_mods(io, e.mods);
        if (e.code >= 0 && e.code < kSpecialBase) io.KeysDown[kSpecialBase + e.code] = e.down;
        return true;
      case InputEvent::kText:
        // The field's filter takes these as it takes typed characters.
        io.AddInputCharactersUTF8(texts_.front().c_str());
        texts_.pop_front();
        return true;
    }
  }
  return false;
}
