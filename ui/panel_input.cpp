#include "ui/panel_input.h"

#include <cfloat>
#include <vector>

#include <GL/freeglut.h>
#include <backends/imgui_impl_glut.h>
#include <backends/imgui_impl_opengl2.h>
#include <imgui.h>

// 1.87 brought the input events (io.AddKeyEvent and the others) and
// removed the need, 1.92 the possibility, to write io.KeysDown.
#define PANEL_INPUT_EVENTS (IMGUI_VERSION_NUM >= 18700)
// 1.89.6 took ImGui::NewFrame out of the GLUT backend's NewFrame.
#define PANEL_BACKEND_STARTS_FRAME (IMGUI_VERSION_NUM < 18951)

#if PANEL_INPUT_EVENTS
#include <imgui_internal.h>  // the event queue, to tell whether input waits
#endif

// Pointer events go through the GLUT backend's own handlers. Its key
// handlers cannot be used: they read glutGetModifiers(), which GLUT answers
// only inside an input callback, while keys may reach ImGui later, in a
// panel frame (and since 1.87 they no longer press the letter key of a
// Ctrl+letter, which GLUT sends as 1..26). Keys are mapped here to the
// same keys on every version: before 1.87 as the backend's key map has
// them (characters index KeysDown by their code, special keys by 256 + the
// GLUT key code), since then as ImGuiKey values.

namespace {

// Makes the panel's context current for the backend's handlers and
// ImGui's own checks, and restores the previous one.
class UseContext {
 public:
  explicit UseContext(ImGuiContext* context) : previous_(ImGui::GetCurrentContext()) {
    ImGui::SetCurrentContext(context);
  }
  ~UseContext() { ImGui::SetCurrentContext(previous_); }
  UseContext(const UseContext&) = delete;
  UseContext& operator=(const UseContext&) = delete;

 private:
  ImGuiContext* previous_;
};

#if PANEL_INPUT_EVENTS

#if IMGUI_VERSION_NUM >= 18900
constexpr ImGuiKey kCtrl = ImGuiMod_Ctrl, kShift = ImGuiMod_Shift, kAlt = ImGuiMod_Alt;
#else
constexpr ImGuiKey kCtrl = ImGuiKey_ModCtrl, kShift = ImGuiKey_ModShift, kAlt = ImGuiKey_ModAlt;
#endif

void set_mods(ImGuiIO& io, int mods) {
  io.AddKeyEvent(kShift, (mods & kModShift) != 0);
  io.AddKeyEvent(kCtrl, (mods & kModCtrl) != 0);
  io.AddKeyEvent(kAlt, (mods & kModAlt) != 0);
}

// The keys the backend's key map had before 1.87.
ImGuiKey char_key(int c) {
  switch (c) {
    case '\t': return ImGuiKey_Tab;
    case 8: return ImGuiKey_Backspace;
    case 13: return ImGuiKey_Enter;
    case 27: return ImGuiKey_Escape;
    case ' ': return ImGuiKey_Space;
    case 127: return ImGuiKey_Delete;
    default: break;
  }
  if (c >= 'a' && c <= 'z') return static_cast<ImGuiKey>(ImGuiKey_A + (c - 'a'));
  if (c >= 'A' && c <= 'Z') return static_cast<ImGuiKey>(ImGuiKey_A + (c - 'A'));
  return ImGuiKey_None;
}

ImGuiKey special_key(int key) {
  switch (key) {
    case GLUT_KEY_LEFT: return ImGuiKey_LeftArrow;
    case GLUT_KEY_RIGHT: return ImGuiKey_RightArrow;
    case GLUT_KEY_UP: return ImGuiKey_UpArrow;
    case GLUT_KEY_DOWN: return ImGuiKey_DownArrow;
    case GLUT_KEY_PAGE_UP: return ImGuiKey_PageUp;
    case GLUT_KEY_PAGE_DOWN: return ImGuiKey_PageDown;
    case GLUT_KEY_HOME: return ImGuiKey_Home;
    case GLUT_KEY_END: return ImGuiKey_End;
    case GLUT_KEY_INSERT: return ImGuiKey_Insert;
    default: return ImGuiKey_None;
  }
}

void set_key(ImGuiIO& io, ImGuiKey key, bool down) {
  if (key != ImGuiKey_None) io.AddKeyEvent(key, down);
}

void set_char_key(ImGuiIO& io, int c, bool down) {
  set_key(io, char_key(c), down);
  // GLUT turns Ctrl+letter into 1..26; shortcuts look at the letter keys.
  if (c >= 1 && c <= 26) set_key(io, static_cast<ImGuiKey>(ImGuiKey_A + (c - 1)), down);
}

void set_special_key(ImGuiIO& io, int key, bool down) { set_key(io, special_key(key), down); }

void set_pointer_outside(ImGuiIO& io) { io.AddMousePosEvent(-FLT_MAX, -FLT_MAX); }

#else  // ImGui reads the state in io each frame.

constexpr int kSpecialBase = 256;

void set_mods(ImGuiIO& io, int mods) {
  io.KeyShift = (mods & kModShift) != 0;
  io.KeyCtrl = (mods & kModCtrl) != 0;
  io.KeyAlt = (mods & kModAlt) != 0;
}

void set_char_key(ImGuiIO& io, int c, bool down) {
  // GLUT turns Ctrl+letter into 1..26; shortcuts look at the letter keys.
  if (c >= 1 && c <= 26) {
    io.KeysDown[c] = io.KeysDown[c - 1 + 'a'] = io.KeysDown[c - 1 + 'A'] = down;
  } else if (c >= 'a' && c <= 'z') {
    io.KeysDown[c] = io.KeysDown[c - 'a' + 'A'] = down;
  } else if (c >= 'A' && c <= 'Z') {
    io.KeysDown[c] = io.KeysDown[c - 'A' + 'a'] = down;
  } else if (c >= 0 && c < kSpecialBase) {
    io.KeysDown[c] = down;
  }
}

void set_special_key(ImGuiIO& io, int key, bool down) {
  if (key >= 0 && key < kSpecialBase) io.KeysDown[kSpecialBase + key] = down;
}

void set_pointer_outside(ImGuiIO& io) { io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX); }

#endif

// Hands one event to ImGui in the current context.
void apply(ImGuiIO& io, const InputEvent& e, const std::string& text) {
  switch (e.kind) {
    case InputEvent::kMotion:
      ImGui_ImplGLUT_MotionFunc(e.x, e.y);
      break;
    case InputEvent::kLeave:
      set_pointer_outside(io);
      break;
    case InputEvent::kButton:
      set_mods(io, e.mods);
      ImGui_ImplGLUT_MouseFunc(e.code, e.down ? GLUT_DOWN : GLUT_UP, e.x, e.y);
      break;
    case InputEvent::kKey:
      set_mods(io, e.mods);
      set_char_key(io, e.code, e.down);
      if (e.down && e.code >= 32 && e.code != 127) io.AddInputCharacter(static_cast<unsigned>(e.code));
      break;
    case InputEvent::kSpecial:
      set_mods(io, e.mods);
      set_special_key(io, e.code, e.down);
      break;
    case InputEvent::kText:
      // The field's filter takes these as it takes typed characters.
      io.AddInputCharactersUTF8(text.c_str());
      break;
  }
}

// Every PanelInput attached; they live as long as their panels, the whole run.
std::vector<PanelInput*>& attached() {
  static auto* panels = new std::vector<PanelInput*>;
  return *panels;
}

}  // namespace

void PanelInput::attach(ImGuiContext* context) {
  context_ = context;
  attached().push_back(this);
#if PANEL_INPUT_EVENTS
  UseContext use(context_);
  ImGui::GetIO().ConfigInputTrickleEventQueue = true;  // what keeps fast input apart
#endif
}

void PanelInput::submit(const InputEvent& e, const std::string& text) {
#if PANEL_INPUT_EVENTS
  UseContext use(context_);
  apply(ImGui::GetIO(), e, text);
#else
  if (e.kind == InputEvent::kText) {
    queue_.push_text(text);
  } else {
    queue_.push(e);
  }
#endif
}

void PanelInput::push(const InputEvent& e) {
  if (e.kind == InputEvent::kButton && (e.code < GLUT_LEFT_BUTTON || e.code > GLUT_RIGHT_BUTTON))
    return;
#if PANEL_INPUT_EVENTS
  const int queued = context_ ? context_->InputEventsQueue.Size : 0;
#else
  const int queued = static_cast<int>(queue_.size());
#endif
  const int button = e.kind == InputEvent::kButton ? 1 << e.code : 0;
  const bool releases_held = button != 0 && !e.down && (held_ & button) != 0;
  if (queued >= kMaxQueued && !releases_held) return;
  if (button != 0) held_ = e.down ? held_ | button : held_ & ~button;
  submit(e, std::string());
}

void PanelInput::submit_press_and_release(InputEvent e) {
  e.down = true;
  submit(e, std::string());
  e.down = false;
  submit(e, std::string());
}

void PanelInput::push_key(InputEvent::Kind kind, int code, int mods) {
  InputEvent e{kind};
  e.code = code;
  e.mods = mods;
  submit_press_and_release(e);
}

void PanelInput::push_click(int x, int y) {
  InputEvent e{InputEvent::kButton};
  e.code = GLUT_LEFT_BUTTON;
  e.x = x;
  e.y = y;
  submit_press_and_release(e);
}

void PanelInput::push_click_outside() {
  push_click(-100000, -100000);
  submit(InputEvent{InputEvent::kLeave}, std::string());
}

void PanelInput::push_text(const std::string& text) { submit(InputEvent{InputEvent::kText}, text); }

// As GLUT hands it over: Ctrl+letter as the letter's place in the alphabet.
void PanelInput::push_paste() { push_key(InputEvent::kKey, 'v' - 'a' + 1, kModCtrl); }

PanelInput* PanelInput::of(const ImGuiContext* context) {
  for (PanelInput* input : attached())
    if (input->context_ == context) return input;
  return nullptr;
}

bool PanelInput::pending() const {
#if PANEL_INPUT_EVENTS
  return context_ && context_->InputEventsQueue.Size > 0;
#else
  return !queue_.empty();
#endif
}

bool PanelInput::new_frame() {
#if PANEL_INPUT_EVENTS
  // ImGui takes its share in ImGui::NewFrame; a move alone is not input
  // that needs the frames after it.
  bool input = false;
  for (const ImGuiInputEvent& e : context_->InputEventsQueue)
    input = input || e.Type != ImGuiInputEventType_MousePos;
#else
  ImGuiIO& io = ImGui::GetIO();
  const bool input =
      queue_.take_step([&io](const InputEvent& e, const std::string& text) { apply(io, e, text); }) ||
      !queue_.empty();
#endif
  ImGui_ImplOpenGL2_NewFrame();
  ImGui_ImplGLUT_NewFrame();  // the time step
#if !PANEL_BACKEND_STARTS_FRAME
  ImGui::NewFrame();
#endif
  return input;
}
