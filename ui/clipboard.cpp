#include "ui/clipboard.h"

#include <string>

#include <GL/freeglut.h>
#include <imgui.h>

#include "ui/x_selection.h"

namespace clipboard {

namespace {

// The selection connection is read this often, whether or not the panel
// owns the CLIPBOARD: other programs' requests are answered, and what
// anybody sends to it unasked is dropped before it piles up.
constexpr unsigned kServeMs = 10;

std::string pasted;  // what the last paste returned; ImGui copies it at once

const char* get_text(void*) {
  // nullptr: nothing is pasted.
  return x_selection::fetch(x_selection::kClipboard, &pasted) ? pasted.c_str() : nullptr;
}

void serve_tick(int) {
  x_selection::serve();
  glutTimerFunc(kServeMs, serve_tick, 0);
}

void set_text(void*, const char* text) { x_selection::offer(text ? text : ""); }

}  // namespace

void install(ImGuiIO& io) {
  io.GetClipboardTextFn = get_text;
  io.SetClipboardTextFn = set_text;
  io.ClipboardUserData = nullptr;
  static bool ticking = false;
  if (!ticking) {
    ticking = true;
    glutTimerFunc(kServeMs, serve_tick, 0);
  }
}

}  // namespace clipboard
