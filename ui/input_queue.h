// Input events of a panel sub-window, held until panel frames take them in,
// for an ImGui without an input queue of its own (before 1.87). Such an
// ImGui reads button and key states once per frame, so a press and its
// release arriving between two frames would cancel out: each frame takes
// at most one press, release or text (pointer moves before it ride along).
#pragma once

#include <deque>
#include <string>
#include <utility>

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
  // A move right after a move takes its place: ImGui would only see the last.
  void push(const InputEvent& e) {
    if (e.kind == InputEvent::kMotion && !events_.empty() &&
        events_.back().kind == InputEvent::kMotion) {
      events_.back() = e;
    } else {
      events_.push_back(e);
    }
  }
  std::size_t size() const { return events_.size(); }
  // UTF-8 text that comes in as if typed: a kText event of its own.
  void push_text(const std::string& text);
  bool empty() const { return events_.empty(); }

  // Hands apply(event, text) the events up to and including the next
  // press, release or text; text is the kText event's, else empty.
  // Returns true when one of those was handed over.
  template <typename Apply>
  bool take_step(Apply&& apply);

 private:
  std::deque<InputEvent> events_;
  std::deque<std::string> texts_;  // one for each kText event, in order
};

template <typename Apply>
bool InputQueue::take_step(Apply&& apply) {
  static const std::string kNoText;
  while (!events_.empty()) {
    const InputEvent e = events_.front();
    events_.pop_front();
    if (e.kind == InputEvent::kText) {
      const std::string text = std::move(texts_.front());
      texts_.pop_front();
      apply(e, text);
      return true;
    }
    apply(e, kNoText);
    if (e.kind != InputEvent::kMotion && e.kind != InputEvent::kLeave) return true;
  }
  return false;
}
