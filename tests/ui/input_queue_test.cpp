#include "ui/input_queue.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

InputEvent button(bool down, int x) {
  InputEvent e{InputEvent::kButton};
  e.down = down;
  e.x = x;
  return e;
}
InputEvent motion(int x) {
  InputEvent e{InputEvent::kMotion};
  e.x = x;
  return e;
}

// What one step hands over, written as "m5 b1@10 t:xy l".
std::string step(InputQueue& q, bool* took = nullptr) {
  std::string s;
  const bool t = q.take_step([&s](const InputEvent& e, const std::string& text) {
    if (!s.empty()) s += ' ';
    switch (e.kind) {
      case InputEvent::kMotion: s += "m" + std::to_string(e.x); break;
      case InputEvent::kLeave: s += "l"; break;
      case InputEvent::kButton: s += (e.down ? "b1@" : "b0@") + std::to_string(e.x); break;
      case InputEvent::kKey: s += e.down ? "k1" : "k0"; break;
      case InputEvent::kSpecial: s += e.down ? "s1" : "s0"; break;
      case InputEvent::kText: s += "t:" + text; break;
    }
  });
  if (took) *took = t;
  return s;
}

}  // namespace

// A fast click arrives as press + release before a frame: each must get a
// frame of its own or ImGui never sees the button down. Pointer moves go
// with the next press or release, so each happens where it happened.
TEST(InputQueue, EachStepTakesOnePressReleaseOrText) {
  InputQueue q;
  q.push(motion(5));
  q.push(button(true, 10));
  q.push(motion(20));
  q.push(button(false, 20));
  q.push_text("x\xc2\xa5y");
  q.push(motion(30));
  q.push(InputEvent{InputEvent::kLeave});

  const std::vector<std::string> steps = {"m5 b1@10", "m20 b0@20", "t:x\xc2\xa5y"};
  for (const std::string& expected : steps) {
    bool took = false;
    EXPECT_EQ(step(q, &took), expected);
    EXPECT_TRUE(took);
  }
  bool took = true;
  EXPECT_EQ(step(q, &took), "m30 l");  // moves alone: no step of their own
  EXPECT_FALSE(took);
  EXPECT_TRUE(q.empty());
  EXPECT_EQ(step(q, &took), "");
}
