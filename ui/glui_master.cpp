// The master object and the layer's GLUT handlers on main windows, where
// they stand in front of the program's functions: keys go to a field being
// edited instead, a click ends the editing, and a reshape first moves the
// panel strips. The program's motion and display functions are its own
// and are not touched. The sub-windows' handlers: glut_subwindow.cpp.
#include <algorithm>

#include <GL/freeglut.h>

#include "ui/glui.h"
#include "ui/glut_handlers.h"
#include "ui/keep_window.h"
#include "ui/master_state.h"

GLUI_Master_Object GLUI_Master;

namespace {

int modifiers() {
  // Called only from GLUT input callbacks, where the state is valid.
  return glutGetModifiers();
}

}  // namespace

GLUI_Master_Object::State& GLUI_Master_Object::state() {
  if (!state_) state_ = new State;
  return *state_;
}

GLUI* GLUI_Master_Object::create_glui_subwindow(int parent_window, int /*position: bottom*/) {
  State& s = state();
  GLUI* glui = new GLUI(parent_window);
  glui->index_ = static_cast<int>(s.panels.size());
  s.panels.push_back(glui);
  s.at(parent_window);
  {
    KeepWindow keep;
    glutSetWindow(parent_window);
    install_main_handlers();
  }
  glui->create_window();
  return glui;
}

void GLUI_Master_Object::install_main_handlers() {
  glutKeyboardFunc(GlutHandlers::main_keyboard);
  glutSpecialFunc(GlutHandlers::main_special);
  glutMouseFunc(GlutHandlers::main_mouse);
  glutReshapeFunc(GlutHandlers::main_reshape);
}

void GLUI_Master_Object::set_glutKeyboardFunc(void (*f)(unsigned char, int, int)) {
  state().at(glutGetWindow()).keyboard = f;
  install_main_handlers();
}

void GLUI_Master_Object::set_glutSpecialFunc(void (*f)(int, int, int)) {
  state().at(glutGetWindow()).special = f;
  install_main_handlers();
}

void GLUI_Master_Object::set_glutMouseFunc(void (*f)(int, int, int, int)) {
  state().at(glutGetWindow()).mouse = f;
  install_main_handlers();
}

void GLUI_Master_Object::set_glutReshapeFunc(void (*f)(int, int)) {
  state().at(glutGetWindow()).reshape = f;
  install_main_handlers();
}

void GLUI_Master_Object::set_glutIdleFunc(void (*f)()) {
  state().idle = f;
  glutIdleFunc(f ? GlutHandlers::idle : nullptr);
}

void GLUI_Master_Object::get_viewport_area(int* x, int* y, int* w, int* h) {
  State& s = state();
  int window = glutGetWindow();
  if (GLUI* p = s.panel_of_subwindow(window)) window = p->get_parent_window_id();
  int ww = 0;
  int wh = 0;
  const State::WindowFuncs* f = s.find(window);
  if (f && f->w >= 0) {
    ww = f->w;
    wh = f->h;
  } else if (window) {
    KeepWindow keep;
    glutSetWindow(window);
    ww = glutGet(GLUT_WINDOW_WIDTH);
    wh = glutGet(GLUT_WINDOW_HEIGHT);
  }
  int strip = 0;
  for (const GLUI* p : s.panels)
    if (p->get_parent_window_id() == window) strip += p->strip_height();
  *x = 0;
  *y = strip;
  *w = std::max(0, ww);
  *h = std::max(0, wh - strip);
}

// --- main windows ---

GLUI_Master_Object::State& GlutHandlers::master() { return GLUI_Master.state(); }

// Settles input the panels of this window have not shown yet (a click into
// a field just before typing), then returns the one being edited, if any.
// Settling runs callbacks, which may add panels: walk by index.
GLUI* GlutHandlers::editing_panel(int window) {
  GLUI* found = nullptr;
  for (size_t i = 0; i < master().panels.size(); ++i) {
    GLUI* p = master().panels[i];
    if (p->get_parent_window_id() != window) continue;
    settle(p);
    if (p->editing()) found = p;
  }
  return found;
}

// A key over a main window goes to the field being edited, if any, else to
// the program's function that pick names.
template <typename Key, typename Pick>
void GlutHandlers::key_over_main(InputEvent::Kind kind, Key key, int x, int y, Pick pick) {
  const int window = glutGetWindow();
  const int mods = modifiers();
  if (GLUI* p = editing_panel(window)) {
    p->push_key(kind, key, mods);
    return;
  }
  auto* f = master().find(window);
  if (auto fn = f ? pick(*f) : nullptr) fn(key, x, y);
}

void GlutHandlers::main_keyboard(unsigned char key, int x, int y) {
  key_over_main(InputEvent::kKey, key, x, y,
                [](GLUI_Master_Object::State::WindowFuncs& f) { return f.keyboard; });
}

void GlutHandlers::main_special(int key, int x, int y) {
  key_over_main(InputEvent::kSpecial, key, x, y,
                [](GLUI_Master_Object::State::WindowFuncs& f) { return f.special; });
}

void GlutHandlers::main_mouse(int button, int state, int x, int y) {
  const int window = glutGetWindow();
  if (state == GLUT_DOWN) {
    // Ending the editing runs callbacks, which may add panels: walk by index.
    for (size_t i = 0; i < master().panels.size(); ++i) {
      GLUI* p = master().panels[i];
      if (p->get_parent_window_id() == window && (p->editing() || p->busy())) {
        p->push_click_outside();
        settle(p);
      }
    }
  }
  if (auto* f = master().find(window); f && f->mouse) f->mouse(button, state, x, y);
}

void GlutHandlers::main_reshape(int w, int h) {
  const int window = glutGetWindow();
  // The program fits its viewport once, to the strips as they will be.
  measure_changed_strips(window);
  GLUI_Master_Object::State::WindowFuncs& f = master().at(window);
  f.w = w;
  f.h = h;
  for (GLUI* p : master().panels)
    if (p->get_parent_window_id() == window) place_strip(p, w, h);
  if (f.reshape) {
    f.reshape(w, h);
  } else {
    int vx, vy, vw, vh;
    GLUI_Master.get_viewport_area(&vx, &vy, &vw, &vh);
    glViewport(vx, vy, vw, vh);
  }
}

void GlutHandlers::idle() {
  if (master().idle) master().idle();
}
