// A panel sub-window: building its controls, and drawing ImGui frames
// only when something needs showing. A frame draws and reports; the
// sub-window's GLUT handlers act on the report (glut_subwindow.cpp).
#include <algorithm>
#include <cassert>
#include <cmath>

#include <GL/freeglut.h>
#include <backends/imgui_impl_glut.h>
#include <backends/imgui_impl_opengl2.h>
#include <imgui.h>

#include "ui/clipboard.h"
#include "ui/elapsed_ms.h"
#include "ui/glui.h"
#include "ui/glut_handlers.h"
#include "ui/keep_window.h"
#include "ui/panel_style.h"
#include "ui/selection.h"

namespace {

// Changes the program makes (the time field while playing) are shown at
// most this often, so the main window's frames do not each pay for one.
constexpr int kRefreshMs = 50;
// While a field is edited, frames this often keep the caret blinking.
constexpr int kBlinkMs = 100;
// Frames drawn after input so that its result (one frame late) shows.
constexpr int kSettleFrames = 2;

}  // namespace

GLUI::GLUI(int parent_window)
    : parent_window_(parent_window), root_(new GLUI_Panel(this, "")) {
  owned_.push_back(root_);
}

void GLUI::create_window() {
  KeepWindow keep;
  glutSetWindow(parent_window_);
  const int pw = glutGet(GLUT_WINDOW_WIDTH);
  const int ph = glutGet(GLUT_WINDOW_HEIGHT);

  // The panel needs no depth buffer; keep the program's mode for its windows.
  const int mode = glutGet(GLUT_INIT_DISPLAY_MODE);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
  // One pixel high until the first frame has measured the controls.
  sub_window_ = glutCreateSubWindow(parent_window_, 0, std::max(0, ph - 1), std::max(1, pw), 1);
  glutInitDisplayMode(static_cast<unsigned>(mode));

  glutDisplayFunc(GlutHandlers::sub_display);
  glutReshapeFunc(GlutHandlers::sub_reshape);
  glutKeyboardFunc(GlutHandlers::sub_keyboard);
  glutSpecialFunc(GlutHandlers::sub_special);
  glutMouseFunc(GlutHandlers::sub_mouse);
  glutMotionFunc(GlutHandlers::sub_motion);
  glutPassiveMotionFunc(GlutHandlers::sub_motion);
  glutEntryFunc(GlutHandlers::sub_entry);

  // ImGui lives in this window only; its GLUT backend installs no handlers
  // (the layer hands it input through PanelInput).
  ImGuiContext* previous = ImGui::GetCurrentContext();
  imgui_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(imgui_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  panel_style::apply(ImGui::GetStyle());
  clipboard::install(io);
  ImGui_ImplGLUT_Init();
  ImGui_ImplOpenGL2_Init();
  input_.attach(imgui_);
  ImGui::SetCurrentContext(previous);
  layout_changed();
}

void GLUI::set_main_gfx_window(int window_id) { main_gfx_window_ = window_id; }

GLUI_EditText* GLUI::add_edittext(const char* name, int data_type, void* live_var, int id,
                                  GLUI_Update_CB cb) {
  return add_edittext_to_panel(root_, name, data_type, live_var, id, cb);
}

GLUI_EditText* GLUI::add_edittext_to_panel(GLUI_Panel* panel, const char* name, int data_type,
                                           void* /*live_var: not supported*/, int id,
                                           GLUI_Update_CB cb) {
  GLUI_EditText* field = new GLUI_EditText(this, name, data_type, id, cb);
  fields_.push_back(field);
  adopt(panel, field);
  return field;
}

GLUI_Panel* GLUI::add_panel(const char* name, int /*type: GLUI_PANEL_NONE*/) {
  GLUI_Panel* panel = new GLUI_Panel(this, name);
  adopt(root_, panel);
  return panel;
}

void GLUI::add_column_to_panel(GLUI_Panel* panel, int /*draw_bar: no bar*/) {
  (panel ? panel : root_)->start_column();
  layout_changed();
}

GLUI_Button* GLUI::add_button_to_panel(GLUI_Panel* panel, const char* name, int id,
                                       GLUI_Update_CB cb) {
  GLUI_Button* button = new GLUI_Button(this, name, id, cb);
  adopt(panel, button);
  return button;
}

void GLUI::adopt(GLUI_Panel* panel, GLUI_Control* control) {
  owned_.push_back(control);
  (panel ? panel : root_)->add(control);
  layout_changed();
}

void GLUI::layout_changed() {
  layout_dirty_ = true;
  // Not held back as program changes are: the strip may have to move.
  if (sub_window_) glutPostWindowRedisplay(sub_window_);
}

// --- input ---

void GLUI::push_event(const InputEvent& e) {
  input_.push(e);
  glutPostWindowRedisplay(sub_window_);
}

void GLUI::push_key(InputEvent::Kind kind, int code, int mods) {
  input_.push_key(kind, code, mods);
  glutPostWindowRedisplay(sub_window_);
}

void GLUI::push_click_outside() { input_.push_click_outside(); }

bool GLUI::paste_primary(int x, int y) {
  bool over_field = false;
  for (const GLUI_EditText* f : fields_) over_field = over_field || f->box_contains(x, y);
  if (!over_field) return false;
  // As X programs do: the caret goes where the button is, the text comes
  // in there as if typed (and is filtered so), now or when the owner's
  // answer comes; the window goes on meanwhile, and a press while a paste
  // waits asks nothing more.
  const auto put = [this, x, y](const std::string& text) {
    input_.push_click(x, y);
    input_.push_text(text);
    glutPostWindowRedisplay(sub_window_);
  };
  std::string text;
  const auto later = [put](const std::string* arrived) {
    if (arrived) put(*arrived);
  };
  if (selection::request(selection::kPrimary, &text, later) == selection::kText) put(text);
  return true;
}

// --- frames ---

PanelReport GLUI::draw_frame(int w, int h) {
  report_ = PanelReport{};
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(imgui_);
  ImGuiIO& io = ImGui::GetIO();
  // Given every frame: the backend sets it only from its own reshape
  // handler, which is not installed.
  io.DisplaySize = ImVec2(static_cast<float>(w), static_cast<float>(h));
  if (input_.new_frame()) {
    settle_frames_ = kSettleFrames;
  } else if (settle_frames_ > 0) {
    --settle_frames_;
  }
  ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
  ImGui::SetNextWindowSize(io.DisplaySize);
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                 ImGuiWindowFlags_NoSavedSettings |
                                 ImGuiWindowFlags_NoBringToFrontOnFocus |
                                 ImGuiWindowFlags_NoScrollWithMouse;
  ImGui::Begin("##panel", nullptr, flags);
  field_active_now_ = false;
  root_->draw();
  // The strip is the controls' group with the window's padding below it.
  report_.strip_h =
      static_cast<int>(std::ceil(ImGui::GetItemRectMax().y + ImGui::GetStyle().WindowPadding.y));
  ImGui::End();
  ImGui::Render();

  glViewport(0, 0, w, h);
  glClearColor(panel_style::kBackground[0], panel_style::kBackground[1],
               panel_style::kBackground[2], 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());

  editing_ = field_active_now_;
  layout_dirty_ = false;
  last_frame_ms_ = glutGet(GLUT_ELAPSED_TIME);
  ++frames_;
  ImGui::SetCurrentContext(previous);
  return report_;
}

void GLUI::schedule_after_display() {
  if (input_.pending() || settle_frames_ > 0) {
    glutPostWindowRedisplay(sub_window_);
  } else if (editing_) {
    arm_timer(kBlinkMs);
  }
}

void GLUI::resized() {
  // The GL drawable may take the new size a frame late (seen with Mesa):
  // draw more than the one frame.
  settle_frames_ = kSettleFrames;
  glutPostWindowRedisplay(sub_window_);
}

void GLUI::request_refresh() {
  if (!sub_window_ || timer_armed_) return;
  const unsigned since = elapsed_ms(glutGet(GLUT_ELAPSED_TIME), last_frame_ms_);
  if (since >= static_cast<unsigned>(kRefreshMs)) {
    glutPostWindowRedisplay(sub_window_);
  } else {
    arm_timer(kRefreshMs - static_cast<int>(since));
  }
}

void GLUI::arm_timer(int ms) {
  if (timer_armed_) return;
  timer_armed_ = true;
  glutTimerFunc(static_cast<unsigned>(ms), GlutHandlers::timer, index_);
}

void GLUI::on_timer() {
  timer_armed_ = false;
  glutPostWindowRedisplay(sub_window_);
}

void GLUI::queue_callback(GLUI_Update_CB cb, int id) {
  const bool kept = report_.add(cb, id);
  assert(kept && "more controls fired in one frame than its report holds");
  (void)kept;
}
