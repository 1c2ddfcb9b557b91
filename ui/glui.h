// The control-panel layer: a small GLUI-style interface whose widgets are
// drawn by Dear ImGui in a GLUT sub-window along the bottom of the main
// window. The application builds and drives its panel through this header
// alone; it pulls in no ImGui or GLUT header.
//
// Lifetime: GLUI objects and their controls live until the program ends.
// Threading: everything runs on the GLUT main-loop thread.
#pragma once

#include <string>
#include <vector>

#include "ui/panel_input.h"
#include "ui/panel_report.h"

enum { GLUI_SUBWINDOW_BOTTOM = 3 };
enum { GLUI_EDITTEXT_TEXT = 1, GLUI_EDITTEXT_FLOAT = 3 };
// The one panel type: no frame and no name shown; it groups (and can
// disable) its controls.
enum { GLUI_PANEL_NONE = 0 };
enum { GLUI_LIMIT_NONE = 0, GLUI_LIMIT_CLAMP = 1 };

class GLUI;
class GLUI_Panel;

class GLUI_Control {
 public:
  virtual ~GLUI_Control();

  // Size in pixels; 0 (the default) keeps the natural size. For an edit
  // text the width is that of the entry box, the label sits to its left.
  void set_w(int w);
  void set_h(int h);
  // A disabled control is greyed out and ignores input; disabling a panel
  // does the same to everything in it.
  void enable();
  void disable();
  // Changes the label in place (the layout keeps its place).
  void set_name(const char* name);

  const char* get_name() const { return name_.c_str(); }

 protected:
  GLUI_Control(GLUI* owner, const char* name, int id, GLUI_Update_CB cb);

  // Height to draw at: the set one, else ImGui's frame height.
  float height() const;
  // Draws the control with ImGui inside the current ImGui window.
  virtual void draw() = 0;
  // After set_name: for what a control builds from its name.
  virtual void renamed() {}
  // Asks the owner for a panel frame showing a change the program made.
  void changed();
  // Reports the callback in the frame's report; it runs after the frame.
  void fire();

  GLUI* owner_;
  std::string name_;
  int id_;
  GLUI_Update_CB callback_;
  int w_ = 0;
  int h_ = 0;
  bool enabled_ = true;

  friend class GLUI;
  friend class GLUI_Panel;
};

class GLUI_Panel : public GLUI_Control {
 public:
  ~GLUI_Panel() override;

 protected:
  GLUI_Panel(GLUI* owner, const char* name);
  void draw() override;

  void add(GLUI_Control* control);
  void start_column();

  // Columns sit side by side, their controls one below the other.
  std::vector<std::vector<GLUI_Control*>> columns_;

  friend class GLUI;
};

class GLUI_EditText : public GLUI_Control {
 public:
  void set_text(const char* text);
  // The committed text; valid until the text next changes.
  const char* get_text() const { return text_.c_str(); }
  void set_float_limits(float low, float high, int limit_type = GLUI_LIMIT_CLAMP);
  // Clamped to the limits; a float field shows the value.
  void set_float_val(float value);
  float get_float_val() const { return float_val_; }

 protected:
  GLUI_EditText(GLUI* owner, const char* name, int data_type, int id, GLUI_Update_CB cb);
  void draw() override;
  // Whether x, y (sub-window pixels) fell in the box at its last frame.
  bool box_contains(int x, int y) const;

 private:
  void store_float(double value);
  void commit();
  void show(const std::string& text);

  int data_type_;
  std::string text_;  // committed text, what get_text returns
  std::string edit_;  // buffer ImGui edits; reset to text_ unless editing
  float float_val_ = 0.0f;
  int limit_type_ = GLUI_LIMIT_NONE;
  float low_ = 0.0f;
  float high_ = 0.0f;
  bool was_active_ = false;
  float box_[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // left, top, right, bottom

  friend class GLUI;
  friend struct WebEntry;
};

class GLUI_Button : public GLUI_Control {
 protected:
  GLUI_Button(GLUI* owner, const char* name, int id, GLUI_Update_CB cb);
  void draw() override;
  void renamed() override;

 private:
  std::string label_;  // name plus a fixed ImGui id, so renaming keeps state

  friend class GLUI;
};

struct ImGuiContext;

// One panel sub-window with its own GL and ImGui context.
class GLUI {
 public:
  // After a control calls back, this window is asked to redraw.
  void set_main_gfx_window(int window_id);

  // live_var must be nullptr: live variables are not supported.
  GLUI_EditText* add_edittext(const char* name, int data_type, void* live_var, int id,
                              GLUI_Update_CB cb);
  GLUI_EditText* add_edittext_to_panel(GLUI_Panel* panel, const char* name, int data_type,
                                       void* live_var, int id, GLUI_Update_CB cb);
  // type must be GLUI_PANEL_NONE.
  GLUI_Panel* add_panel(const char* name, int type);
  // draw_bar must be 0: columns are not separated by a bar.
  void add_column_to_panel(GLUI_Panel* panel, int draw_bar);
  GLUI_Button* add_button_to_panel(GLUI_Panel* panel, const char* name, int id,
                                   GLUI_Update_CB cb);

  int get_glut_window_id() const { return sub_window_; }
  int get_parent_window_id() const { return parent_window_; }
  // Height of the strip the sub-window takes, in pixels: what ImGui laid
  // the controls out in at the last frame (0 before the first).
  int strip_height() const { return strip_h_; }
  // Whether controls were added or resized since the last frame: their
  // layout (and the strip's height) is measured by the next one, which
  // they asked for.
  bool layout_dirty() const { return layout_dirty_; }
  // Panel frames drawn so far (to check that idle main frames cost none).
  long frame_count() const { return frames_; }

  // For the program's start-up, once its controls are added (which draws
  // nothing): draws the first frame now, before the main loop, so that the
  // strip is measured and in place when the window first shows. Calls
  // nothing of the program. Once the window has had its first reshape, or
  // while input waits, it leaves the frame to the sub-window's display.
  void show_first_frame();

  // For what shows the panel: draws one frame of w x h pixels into the
  // current GL context (no buffer swap), with the input due in it, and
  // reports what happened. It runs no callback and moves no window.
  PanelReport draw_frame(int w, int h);

 private:
  explicit GLUI(int parent_window);
  ~GLUI() = delete;  // lives for the whole run
  void create_window();
  void adopt(GLUI_Panel* panel, GLUI_Control* control);
  // The controls' sizes changed: measured by the next frame, asked for now.
  void layout_changed();

  // Input arriving from GLUT.
  void push_event(const InputEvent& e);
  void push_key(InputEvent::Kind kind, int code, int mods);
  void push_click_outside();
  // The middle button at x, y: over a field, pastes the PRIMARY selection
  // there and returns true.
  bool paste_primary(int x, int y);
  bool editing() const { return editing_; }
  bool busy() const { return input_.pending(); }

  // Panel frames.
  // After a displayed frame: more frames while input waits or settles, the
  // caret's blink while a field is edited.
  void schedule_after_display();
  void on_timer();
  void resized();
  void request_refresh();
  void arm_timer(int ms);

  void control_changed() { request_refresh(); }
  void queue_callback(GLUI_Update_CB cb, int id);
  void field_active() { field_active_now_ = true; }

  int parent_window_;
  int sub_window_ = 0;
  int main_gfx_window_ = 0;
  int index_ = 0;  // place in the master's list, handed to GLUT timers
  int strip_h_ = 0;
  ImGuiContext* imgui_ = nullptr;
  GLUI_Panel* root_;
  std::vector<GLUI_Control*> owned_;
  std::vector<GLUI_EditText*> fields_;
  PanelInput input_;
  PanelReport report_;  // the one the frame being drawn fills in
  bool layout_dirty_ = true;
  bool editing_ = false;
  bool field_active_now_ = false;
  int settle_frames_ = 0;
  bool timer_armed_ = false;
  int last_frame_ms_ = -1000;  // as if a frame had been drawn a second ago
  long frames_ = 0;

  friend class GLUI_Master_Object;
  friend class GLUI_Control;
  friend class GLUI_EditText;
  friend struct GlutHandlers;
  friend struct WebEntry;
};

class GLUI_Master_Object {
 public:
  // Creates the panel strip along the bottom of parent_window (the only
  // position supported). The current GLUT window is left unchanged.
  GLUI* create_glui_subwindow(int parent_window, int position);

  // Each registers the function for the current GLUT window and puts the
  // layer's own handler in front of it; the idle function is global.
  void set_glutKeyboardFunc(void (*f)(unsigned char key, int x, int y));
  void set_glutSpecialFunc(void (*f)(int key, int x, int y));
  void set_glutMouseFunc(void (*f)(int button, int state, int x, int y));
  void set_glutReshapeFunc(void (*f)(int w, int h));
  void set_glutIdleFunc(void (*f)());

  // The part of the current window not covered by panel strips, in GL's
  // bottom-left coordinates; w and h are never negative.
  void get_viewport_area(int* x, int* y, int* w, int* h);

 private:
  struct State;
  // Never freed: the panels must outlive every GLUT callback, including
  // those that run while the program exits.
  State& state();
  void install_main_handlers();  // on the current window
  State* state_ = nullptr;

  friend struct GlutHandlers;
  friend class GLUI;
};

extern GLUI_Master_Object GLUI_Master;
