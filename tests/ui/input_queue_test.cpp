#include "ui/input_queue.h"

#include <cfloat>

#include <gtest/gtest.h>
#include <imgui.h>

// A real ImGui context; no frame is drawn, the queue only writes its input.
class InputQueueTest : public ::testing::Test {
 protected:
  void SetUp() override { ctx_ = ImGui::CreateContext(); }
  void TearDown() override { ImGui::DestroyContext(ctx_); }
  ImGuiIO& io() { return ImGui::GetIO(); }

  static InputEvent button(int b, bool down, int x, int y) {
    InputEvent e{InputEvent::kButton};
    e.code = b;
    e.down = down;
    e.x = x;
    e.y = y;
    return e;
  }
  static InputEvent motion(int x, int y) {
    InputEvent e{InputEvent::kMotion};
    e.x = x;
    e.y = y;
    return e;
  }

  InputQueue q_;
  ImGuiContext* ctx_ = nullptr;
};

// A fast click arrives as press + release before a frame: each must get a
// frame of its own or ImGui never sees the button down.
TEST_F(InputQueueTest, FastClickTakesTwoSteps) {
  q_.push(motion(5, 6));
  q_.push(button(0, true, 10, 11));
  q_.push(motion(20, 21));
  q_.push(button(0, false, 20, 21));

  EXPECT_TRUE(q_.apply_step(io()));
  EXPECT_TRUE(io().MouseDown[0]);
  EXPECT_EQ(io().MousePos.x, 10.0f);  // pressed where the press happened

  EXPECT_TRUE(q_.apply_step(io()));
  EXPECT_FALSE(io().MouseDown[0]);
  EXPECT_EQ(io().MousePos.x, 20.0f);
  EXPECT_TRUE(q_.empty());
  EXPECT_FALSE(q_.apply_step(io()));
}

TEST_F(InputQueueTest, ButtonsMapToImGuiOrder) {
  q_.push(button(1, true, 0, 0));  // GLUT middle
  q_.push(button(2, true, 0, 0));  // GLUT right
  q_.push(button(3, true, 0, 0));  // wheel: ignored
  q_.apply_step(io());
  q_.apply_step(io());
  EXPECT_TRUE(io().MouseDown[2]);
  EXPECT_TRUE(io().MouseDown[1]);
  EXPECT_FALSE(io().MouseDown[0]);
  EXPECT_FALSE(q_.apply_step(io()));
  EXPECT_TRUE(q_.empty());
}

TEST_F(InputQueueTest, KeyIsPressedForOneStepAndTypedOnce) {
  q_.push_key(InputEvent::kKey, 'x', 0);
  ASSERT_TRUE(q_.apply_step(io()));
  EXPECT_TRUE(io().KeysDown['x']);
  EXPECT_TRUE(io().KeysDown['X']);
  ASSERT_EQ(io().InputQueueCharacters.Size, 1);
  EXPECT_EQ(io().InputQueueCharacters[0], 'x');
  ASSERT_TRUE(q_.apply_step(io()));
  EXPECT_FALSE(io().KeysDown['x']);
  EXPECT_EQ(io().InputQueueCharacters.Size, 1);  // the release types nothing
}

TEST_F(InputQueueTest, ControlLetterPressesTheLetterKeyWithCtrl) {
  q_.push_key(InputEvent::kKey, 1, kModCtrl);  // GLUT's Ctrl+A
  ASSERT_TRUE(q_.apply_step(io()));
  EXPECT_TRUE(io().KeyCtrl);
  EXPECT_FALSE(io().KeyShift);
  EXPECT_TRUE(io().KeysDown['A']);
  EXPECT_EQ(io().InputQueueCharacters.Size, 0);
}

TEST_F(InputQueueTest, SpecialKeysUseTheBackendsKeyMapRange) {
  q_.push_key(InputEvent::kSpecial, 100, kModShift);  // GLUT_KEY_LEFT
  ASSERT_TRUE(q_.apply_step(io()));
  EXPECT_TRUE(io().KeysDown[256 + 100]);
  EXPECT_TRUE(io().KeyShift);
  q_.apply_step(io());
  EXPECT_FALSE(io().KeysDown[256 + 100]);
}

TEST_F(InputQueueTest, ClickOutsideLeavesThePointerOutside) {
  q_.push(motion(30, 30));
  q_.push_click_outside();
  ASSERT_TRUE(q_.apply_step(io()));
  EXPECT_TRUE(io().MouseDown[0]);
  EXPECT_LT(io().MousePos.x, 0.0f);
  ASSERT_TRUE(q_.apply_step(io()));
  EXPECT_FALSE(io().MouseDown[0]);
  EXPECT_FALSE(q_.apply_step(io()));
  EXPECT_EQ(io().MousePos.x, -FLT_MAX);
}

// The middle button's paste: a click where it was pressed, then the text
// as typed characters, each in a frame of its own.
TEST_F(InputQueueTest, PastedTextComesInAsTypedCharactersAfterTheClick) {
  q_.push_click(40, 12);
  q_.push_text("x\xc2\xa5y");
  ASSERT_TRUE(q_.apply_step(io()));
  EXPECT_TRUE(io().MouseDown[0]);
  EXPECT_EQ(io().MousePos.x, 40.0f);
  ASSERT_TRUE(q_.apply_step(io()));
  EXPECT_FALSE(io().MouseDown[0]);
  EXPECT_EQ(io().InputQueueCharacters.Size, 0);
  ASSERT_TRUE(q_.apply_step(io()));
  ASSERT_EQ(io().InputQueueCharacters.Size, 3);  // the field's filter drops the yen sign
  EXPECT_EQ(io().InputQueueCharacters[1], 0xa5);
  EXPECT_TRUE(q_.empty());
}
