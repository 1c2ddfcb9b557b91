// The panel's input path into a real ImGui context with its OpenGL2 backend
// on an off-screen context: what arrives between two frames, however fast,
// must reach the widgets as the user gave it.
#include "ui/panel_input.h"

#include <cstdio>
#include <string>
#include <vector>

#include <GL/freeglut.h>
#include <backends/imgui_impl_glut.h>
#include <backends/imgui_impl_opengl2.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include "tests/support/egl_test.h"

namespace {

constexpr int kSize = 200;
// Where the test window's widgets sit (the window fills the display).
constexpr int kFieldX = 40, kFieldY = 18;    // first row: an entry box
constexpr int kButtonX = 40, kButtonY = 50;  // second row: a button

class PanelInputTest : public EglTest<kSize> {
 protected:
  void SetUp() override {
    EglTest::SetUp();
    if (HasFatalFailure()) return;
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGui::GetIO().IniFilename = nullptr;
    ImGui_ImplGLUT_Init();
    ImGui_ImplOpenGL2_Init();
    input_.attach(context_);
    ImGui::SetCurrentContext(nullptr);  // as between the panel's frames
  }
  void TearDown() override {
    if (!context_) return;
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL2_Shutdown();
    ImGui_ImplGLUT_Shutdown();
    ImGui::DestroyContext(context_);
  }

  // One frame: an entry box over a button, as in the panel.
  void frame() {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(kSize, kSize);
    input_.new_frame();
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin("##test", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove);
    ImGui::SetCursorScreenPos(ImVec2(10.0f, 10.0f));
    ImGui::SetNextItemWidth(150.0f);
    if (ImGui::InputText("##field", field_, sizeof field_, ImGuiInputTextFlags_EnterReturnsTrue))
      entered_ = field_;
    field_active_ = ImGui::IsItemActive();
    ImGui::SetCursorScreenPos(ImVec2(10.0f, 40.0f));
    if (ImGui::Button("button", ImVec2(60.0f, 20.0f))) ++presses_;
    for (int b = 0; b < 3; ++b) down_seen_[b] = down_seen_[b] || ImGui::IsMouseDown(b);
    ImGui::End();
    ImGui::Render();
    ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
    ImGui::SetCurrentContext(nullptr);
  }

  // Frames until all input is taken in, then one more for its result.
  void settle() {
    for (int i = 0; i < 200 && input_.pending(); ++i) frame();
    EXPECT_FALSE(input_.pending());
    frame();
  }

  ImGuiContext* context_ = nullptr;
  PanelInput input_;
  char field_[64] = "start";
  std::string entered_ = "(none)";
  bool field_active_ = false;
  int presses_ = 0;
  bool down_seen_[3] = {false, false, false};
};

// Six clicks given between two frames are six presses.
TEST_F(PanelInputTest, FastClicksEachPressTheButton) {
  frame();
  InputEvent move{InputEvent::kMotion};
  move.x = kButtonX;
  move.y = kButtonY;
  input_.push(move);
  for (int i = 0; i < 6; ++i) input_.push_click(kButtonX, kButtonY);
  EXPECT_TRUE(input_.pending());
  settle();
  EXPECT_EQ(presses_, 6);
}

// A flood of presses and releases between two frames (another program
// sending them) is cut short, so the frames after it take it in quickly,
// and leaves no button held: the next click presses the button once.
TEST_F(PanelInputTest, AFloodOfButtonEventsIsBoundedAndLeavesNoButtonHeld) {
  frame();
  InputEvent e{InputEvent::kButton};
  e.code = GLUT_LEFT_BUTTON;
  e.x = kButtonX;
  e.y = kButtonY;
  // Starting with a release puts a press last when the bound is reached.
  for (int i = 0; i < 1001; ++i) {
    e.down = i % 2 == 1;
    input_.push(e);
  }
  for (int i = 0; i < 2 * PanelInput::kMaxQueued && input_.pending(); ++i) frame();
  EXPECT_FALSE(input_.pending());
  frame();
  ImGui::SetCurrentContext(context_);
  EXPECT_FALSE(ImGui::IsMouseDown(0));
  ImGui::SetCurrentContext(nullptr);
  const int before = presses_;
  input_.push_click(kButtonX, kButtonY);
  settle();
  EXPECT_EQ(presses_, before + 1);
}

// GLUT's middle and right buttons are ImGui's 2 and 1; they press no
// button. The wheel is not input at all.
TEST_F(PanelInputTest, ButtonsMapToImGuisOrderAndTheWheelIsDropped) {
  frame();
  const int glut_buttons[] = {GLUT_MIDDLE_BUTTON, GLUT_RIGHT_BUTTON};
  for (int b : glut_buttons) {
    InputEvent e{InputEvent::kButton};
    e.code = b;
    e.x = kButtonX;
    e.y = kButtonY;
    e.down = true;
    input_.push(e);
    e.down = false;
    input_.push(e);
  }
  settle();
  EXPECT_FALSE(down_seen_[0]);
  EXPECT_TRUE(down_seen_[1]);
  EXPECT_TRUE(down_seen_[2]);
  EXPECT_EQ(presses_, 0);

  InputEvent wheel{InputEvent::kButton};
  wheel.code = 3;
  wheel.down = true;
  input_.push(wheel);
  EXPECT_FALSE(input_.pending());
}

// Keys given all at once after a click into the box ("start") edit it as
// if typed one by one; Enter commits. GLUT sends Ctrl+A as 1, Backspace
// as 8, Delete as 127, Enter as 13.
TEST_F(PanelInputTest, KeysGivenAtOnceEditTheBoxAsTyped) {
  struct Key {
    InputEvent::Kind kind;
    int code;
    int mods;
  };
  constexpr InputEvent::Kind kChar = InputEvent::kKey, kSpecial = InputEvent::kSpecial;
  const struct {
    std::vector<Key> keys;
    const char* entered;
  } cases[] = {
      // Select all, type, take one back.
      {{{kChar, 1, kModCtrl}, {kChar, 'x', 0}, {kChar, '*', 0}, {kChar, 'y', 0}, {kChar, 'y', 0},
        {kChar, 8, 0}},
       "x*y"},
      // Shift+Left selects the last character, typing replaces it; Home
      // and Delete take the first.
      {{{kSpecial, GLUT_KEY_END, 0}, {kSpecial, GLUT_KEY_LEFT, kModShift}, {kChar, 'Z', kModShift},
        {kSpecial, GLUT_KEY_HOME, 0}, {kChar, 127, 0}},
       "tarZ"},
  };
  for (const auto& c : cases) {
    std::snprintf(field_, sizeof field_, "start");
    frame();
    input_.push_click(kFieldX, kFieldY);
    for (const Key& k : c.keys) input_.push_key(k.kind, k.code, k.mods);
    input_.push_key(kChar, 13, 0);
    settle();
    EXPECT_EQ(entered_, c.entered);
    input_.push_click_outside();  // so that the next click is no double click
    settle();
  }
}

// The middle button's paste: a click, then the text as typed characters.
// A click outside ends the editing without committing.
TEST_F(PanelInputTest, PastedTextIsTypedAndAClickOutsideEndsTheEditing) {
  frame();
  input_.push_click(kFieldX, kFieldY);
  input_.push_key(InputEvent::kSpecial, GLUT_KEY_END, 0);
  input_.push_text("+x\xc2\xa5y");
  settle();
  EXPECT_TRUE(field_active_);
  EXPECT_STREQ(field_, "start+x\xc2\xa5y");

  input_.push_click_outside();
  settle();
  EXPECT_FALSE(field_active_);
  EXPECT_EQ(entered_, "(none)");
}

}  // namespace
