// Input events of a panel sub-window, held until a panel frame hands them to
// ImGui. ImGui reads button and key states once per frame, so a press and
// its release arriving between two frames would cancel out: each frame takes
// at most one press or release (pointer moves before it ride along).
#pragma once

#include <deque>
#include <string>

struct ImGuiIO;

enum InputModifier { kModShift = 1, kModCtrl = 2, kModAlt = 4 };  // GLUT's bit values

struct InputEvent {
  enum Kind { kMotion, kLeave, kButton, kKey, kSpecial, kText };
  Kind kind;
  int code = 0;  // GLUT button, character or special key
  bool down = false;
  int x = 0;
  int y = 0;
  int mods = 0;
};

class InputQueue {
 public:
  void push(const InputEvent& e) { events_.push_back(e); }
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
  bool empty() const { return events_.empty(); }

  // Applies pointer moves up to and including the next press or release.
  // Returns true when a press or release was applied.
  bool apply_step(ImGuiIO& io);

 private:
  void push_press_and_release(InputEvent e);

  std::deque<InputEvent> events_;
  std::deque<std::string> texts_;  // one for each kText event, in order
};
