#include "ui/clipboard.h"

#include <string>

#include <GL/freeglut.h>
#include <imgui.h>

#include "ui/x_selection.h"

namespace clipboard {

namespace {

// While the panel owns the CLIPBOARD, other programs' requests for it are
// answered this often.
constexpr unsigned kServeMs = 50;

std::string pasted;  // what the last paste returned; ImGui copies it at once
bool serving = false;

const char* get_text(void*) {
  // nullptr: nothing is pasted.
  return x_selection::fetch(x_selection::kClipboard, &pasted) ? pasted.c_str() : nullptr;
}

void serve_tick(int) {
  x_selection::serve();
  serving = x_selection::offering();
  if (serving) glutTimerFunc(kServeMs, serve_tick, 0);
}

void set_text(void*, const char* text) {
  x_selection::offer(text ? text : "");
  if (!serving && x_selection::offering()) {
    serving = true;
    glutTimerFunc(kServeMs, serve_tick, 0);
  }
}

}  // namespace

void install(ImGuiIO& io) {
  io.GetClipboardTextFn = get_text;
  io.SetClipboardTextFn = set_text;
  io.ClipboardUserData = nullptr;
}

}  // namespace clipboard
