#include "ui/clipboard.h"

#include <string>

#include <GL/freeglut.h>
#include <imgui.h>
#include <imgui_internal.h>  // ImGui::GetActiveID: which field asked

#include "ui/panel_input.h"
#include "ui/selection.h"

namespace clipboard {

namespace {

// The selections are served this often (under X their connection is read),
// whether or not the panel owns the CLIPBOARD: other programs' requests are answered, a paste that
// waits goes on, and what anybody sends to it unasked is dropped before it
// piles up. While a paste waits, more often: each piece of a long answer
// takes a call.
constexpr unsigned kServeMs = 10;
constexpr unsigned kPasteServeMs = 1;

// ImGui takes a paste's text only from the hook, at the press. When the
// owner has not answered by the time the hook returns (with nothing), the
// press is made again once the text is here, and the hook hands it over
// then, to the field that asked if it is still being edited; until that
// press has been through the frames, no other press asks.
enum class Stage { kIdle, kAsked, kArrived, kHanded };
struct Paste {
  Stage stage = Stage::kIdle;
  ImGuiContext* context = nullptr;
  ImGuiID field = 0;
  int window = 0;  // the panel's GLUT window
};
Paste paste;

std::string pasted;  // what the hook returns; ImGui copies it at once

void arrived(const std::string* text) {
  PanelInput* input = PanelInput::of(paste.context);
  if (!text || !input) {
    paste.stage = Stage::kIdle;  // nothing is pasted
    return;
  }
  pasted = *text;
  paste.stage = Stage::kArrived;
  input->push_paste();
  glutPostWindowRedisplay(paste.window);
}

const char* get_text(void*) {
  switch (paste.stage) {
    case Stage::kAsked:
    case Stage::kHanded:
      return nullptr;  // a press while the paste waits asks nothing more
    case Stage::kArrived:
      if (ImGui::GetCurrentContext() != paste.context || ImGui::GetActiveID() != paste.field)
        return nullptr;
      paste.stage = Stage::kHanded;
      return pasted.c_str();
    case Stage::kIdle:
      break;
  }
  switch (selection::request(selection::kClipboard, &pasted, arrived)) {
    case selection::kText:
      return pasted.c_str();
    case selection::kLater:
      paste = Paste{Stage::kAsked, ImGui::GetCurrentContext(), ImGui::GetActiveID(),
                    glutGetWindow()};
      return nullptr;
    default:
      return nullptr;
  }
}

void serve_tick(int) {
  selection::serve();
  // Once the press made again has been through the panel's frames, a field
  // left meanwhile did not take the text, and nothing will.
  if (paste.stage == Stage::kArrived || paste.stage == Stage::kHanded) {
    const PanelInput* input = PanelInput::of(paste.context);
    if (!input || !input->pending()) paste.stage = Stage::kIdle;
  }
  glutTimerFunc(selection::waiting() ? kPasteServeMs : kServeMs, serve_tick, 0);
}

void set_text(void*, const char* text) { selection::offer(text ? text : ""); }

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
