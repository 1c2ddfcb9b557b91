// How a panel's input reaches its Dear ImGui context and how a panel frame
// starts: the one place that knows which ImGui is in use (1.86 to 1.92).
// From 1.87 on, ImGui queues input events itself and hands a press and its
// release to separate frames (io.ConfigInputTrickleEventQueue); before
// that, the layer's own InputQueue does the same.
#pragma once

#include <string>

#include "ui/input_queue.h"

struct ImGuiContext;

class PanelInput {
 public:
  // The panel's context, made with the GLUT and OpenGL2 backends.
  void attach(ImGuiContext* context);
  // The one attached to context, or nullptr.
  static PanelInput* of(const ImGuiContext* context);

  // Wheel and extra buttons are dropped: nothing in the panel scrolls.
  // So is what comes while kMaxQueued events wait (each press or release
  // takes a frame, and a flood of them would keep the panel busy long
  // after it ends; a person's input never queues that many), but for the
  // release of a press that went in: no button stays held.
  static constexpr int kMaxQueued = 32;
  void push(const InputEvent& e);
  // A key press is handed over as a press and, one frame later, a release;
  // GLUT's own key repeat sends further presses.
  void push_key(InputEvent::Kind kind, int code, int mods);
  // A left press and release at x, y.
  void push_click(int x, int y);
  // A press and release far outside every widget: ends any editing the way
  // a click beside the field does.
  void push_click_outside();
  // UTF-8 text that comes in as if typed (pasted with the middle button).
  void push_text(const std::string& text);
  // Ctrl+V once more, for a paste whose text came after the press.
  void push_paste();
  // Whether input waits for a panel frame.
  bool pending() const;

  // With the panel's context current: starts an ImGui frame (the backends'
  // steps, then ImGui's) with the input due in it. Returns true when a
  // press, release or text went in or still waits.
  bool new_frame();

 private:
  void submit(const InputEvent& e, const std::string& text);
  void submit_press_and_release(InputEvent e);

  ImGuiContext* context_ = nullptr;
  int held_ = 0;  // bit 1 << button of each button pressed, as handed over
  InputQueue queue_;  // only for an ImGui without an input queue
};
