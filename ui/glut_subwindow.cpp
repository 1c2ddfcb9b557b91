// A panel's GLUT sub-window: its handlers, and what is done with a frame's
// report. A frame only draws; then, outside it, the strip moves (the
// program's reshape is called once if its height changed) and the fired
// controls' callbacks run, with the main window current.
#include <algorithm>

#include <GL/freeglut.h>

#include "ui/glui.h"
#include "ui/glut_handlers.h"
#include "ui/keep_window.h"
#include "ui/master_state.h"

void GLUI::show_first_frame() { GlutHandlers::show_first_frame(this); }

void GlutHandlers::window_size(int window, int* w, int* h) {
  KeepWindow keep;
  glutSetWindow(window);
  *w = std::max(1, glutGet(GLUT_WINDOW_WIDTH));
  *h = std::max(1, glutGet(GLUT_WINDOW_HEIGHT));
}

PanelReport GlutHandlers::draw_in_window(GLUI* p, int w, int h) {
  KeepWindow keep;
  glutSetWindow(p->sub_window_);
  const PanelReport report = p->draw_frame(w, h);
  glutSwapBuffers();
  return report;
}

PanelReport GlutHandlers::draw_in_window(GLUI* p) {
  int w = 0;
  int h = 0;
  window_size(p->sub_window_, &w, &h);
  // At least as high as the strip is placed: GLUT may resize the window
  // only later in its loop, and ImGui looks for the control under the
  // pointer in the window of the frame before, so a click that comes in
  // with the resize finds its button.
  return draw_in_window(p, w, std::max(h, p->strip_h_));
}

void GlutHandlers::show_frame(GLUI* p) {
  const PanelReport report = draw_in_window(p);
  if (report.strip_h != p->strip_h_) fit_strip(p, report.strip_h);
  run_callbacks(p, report);
}

void GlutHandlers::show_first_frame(GLUI* p) {
  // Once the window has had its reshape, or while input waits, the frame
  // is the display handler's, which was asked for: it acts on what fires.
  const GLUI_Master_Object::State::WindowFuncs* f = master().find(p->parent_window_);
  if (!p->layout_dirty() || p->busy() || (f && f->w >= 0)) return;
  // Laid out over the whole parent, not the one pixel the strip has until
  // it is measured (see draw_in_window): whatever height the strip takes,
  // a first click finds its button.
  int w = 0;
  int h = 0;
  window_size(p->parent_window_, &w, &h);
  const PanelReport report = draw_in_window(p, w, h);
  // A frame without input fires nothing; no reshape is due before the
  // window's first.
  p->strip_h_ = report.strip_h;
  place_strip(p, w, h);
}

void GlutHandlers::measure_changed_strips(int window) {
  // Callbacks may add panels: walk by index.
  for (size_t i = 0; i < master().panels.size(); ++i) {
    GLUI* p = master().panels[i];
    if (p->get_parent_window_id() != window || !p->layout_dirty()) continue;
    const PanelReport report = draw_in_window(p);
    p->strip_h_ = report.strip_h;  // placed by the reshape under way
    run_callbacks(p, report);
  }
}

void GlutHandlers::fit_strip(GLUI* p, int h) {
  p->strip_h_ = h;
  const int parent = p->parent_window_;
  const GLUI_Master_Object::State::WindowFuncs* f = master().find(parent);
  KeepWindow keep;
  glutSetWindow(parent);
  if (f && f->w >= 0) {
    // Already on screen: move the strip and let the program fit its viewport.
    main_reshape(f->w, f->h);
  } else {
    place_strip(p, glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
  }
}

void GlutHandlers::place_strip(GLUI* p, int parent_w, int parent_h) {
  // Until a frame has measured the controls the strip keeps one pixel:
  // a window cannot be 0 high.
  const int h = std::max(1, p->strip_h_);
  KeepWindow keep;
  glutSetWindow(p->sub_window_);
  glutPositionWindow(0, std::max(0, parent_h - h));
  glutReshapeWindow(std::max(1, parent_w), h);
}

void GlutHandlers::run_callbacks(GLUI* p, const PanelReport& report) {
  if (report.size() == 0) return;
  // As the program's own GLUT callbacks are: with the main window current.
  KeepWindow keep;
  const int target = p->main_gfx_window_ ? p->main_gfx_window_ : p->parent_window_;
  for (const PanelReport::Fired& fired : report) {
    glutSetWindow(target);
    fired.cb(fired.id);
  }
  if (p->main_gfx_window_) glutPostWindowRedisplay(p->main_gfx_window_);
}

void GlutHandlers::settle(GLUI* p) {
  if (!p->busy()) return;
  // Each frame takes at least one event; the queue is finite.
  while (p->busy()) show_frame(p);
  glutPostWindowRedisplay(p->sub_window_);  // and the settling frames after it
}

// --- handlers ---

GLUI* GlutHandlers::this_panel() { return master().panel_of_subwindow(glutGetWindow()); }

void GlutHandlers::sub_display() {
  GLUI* p = this_panel();
  if (!p) return;
  show_frame(p);
  p->schedule_after_display();
}

void GlutHandlers::sub_reshape(int, int) {
  if (GLUI* p = this_panel()) p->resized();
}

// A key over the panel while nothing is edited is meant for the program:
// hand it to the main window's function, in that window's coordinates.
template <typename Key, typename Pick>
void GlutHandlers::key_over_panel(GLUI* p, InputEvent::Kind kind, Key key, int x, int y,
                                   Pick pick) {
  const int mods = glutGetModifiers();
  settle(p);
  if (p->editing()) {
    p->push_key(kind, key, mods);
    return;
  }
  const int parent = p->get_parent_window_id();
  auto* f = master().find(parent);
  auto fn = f ? pick(*f) : nullptr;
  if (!fn) return;
  KeepWindow keep;
  glutSetWindow(parent);
  const int top = std::max(0, glutGet(GLUT_WINDOW_HEIGHT) - p->strip_height());
  fn(key, x, y + top);
}

void GlutHandlers::sub_keyboard(unsigned char key, int x, int y) {
  if (GLUI* p = this_panel())
    key_over_panel(p, InputEvent::kKey, key, x, y,
                   [](GLUI_Master_Object::State::WindowFuncs& f) { return f.keyboard; });
}

void GlutHandlers::sub_special(int key, int x, int y) {
  if (GLUI* p = this_panel())
    key_over_panel(p, InputEvent::kSpecial, key, x, y,
                   [](GLUI_Master_Object::State::WindowFuncs& f) { return f.special; });
}

void GlutHandlers::sub_mouse(int button, int state, int x, int y) {
  GLUI* p = this_panel();
  if (!p) return;
  if (button == GLUT_MIDDLE_BUTTON && state == GLUT_DOWN && p->paste_primary(x, y)) return;
  InputEvent e{InputEvent::kButton};
  e.code = button;
  e.down = state == GLUT_DOWN;
  e.x = x;
  e.y = y;
  e.mods = glutGetModifiers();
  p->push_event(e);
}

void GlutHandlers::sub_motion(int x, int y) {
  GLUI* p = this_panel();
  if (!p) return;
  InputEvent e{InputEvent::kMotion};
  e.x = x;
  e.y = y;
  p->push_event(e);
}

void GlutHandlers::sub_entry(int state) {
  GLUI* p = this_panel();
  if (p && state == GLUT_LEFT) p->push_event(InputEvent{InputEvent::kLeave});
}

void GlutHandlers::timer(int panel_index) {
  GLUI_Master_Object::State& s = master();
  if (panel_index >= 0 && panel_index < static_cast<int>(s.panels.size()))
    s.panels[panel_index]->on_timer();
}
