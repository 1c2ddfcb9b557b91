// GLUT for the web page: the windows the program and the panel make, over
// the page's one canvas and one WebGL context (the compiler's legacy GL
// emulation), fed from the browser's events. A sub-window is a rectangle
// of the canvas; its drawing sets GL viewports in its own coordinates,
// which are the canvas's only for a strip along the bottom, the one place
// the panel puts it. Each window keeps its own viewport, as each has its
// own context on the desktop, and draws only inside what it shows (the
// drawing buffer is kept between frames, so a window that is not redrawn
// keeps its pixels). Keys arrive as freeglut on X gives them: typed
// characters, Ctrl+letter as 1..26, Backspace 8, Tab 9, Enter 13, Escape
// 27, Delete 127, the rest as special keys.
#include <GL/freeglut.h>
#include <GL/gl.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

#include "web/gl_additions_web.h"
#include "web/glut_web.h"

extern "C" int tv_web_create_context(int depth);  // web/library_web.js

namespace {

struct Window {
  int id = 0;
  int parent = 0;  // 0 for the top-level window
  int x = 0, y = 0, w = 1, h = 1;  // in the parent's pixels from its top-left
  GLint viewport[4] = {0, 0, 1, 1};
  bool posted = false;
  bool reshape_due = true;  // the first reshape comes once the loop runs
  void (*display)() = nullptr;
  void (*reshape)(int, int) = nullptr;
  void (*keyboard)(unsigned char, int, int) = nullptr;
  void (*special)(int, int, int) = nullptr;
  void (*mouse)(int, int, int, int) = nullptr;
  void (*motion)(int, int) = nullptr;
  void (*passive)(int, int) = nullptr;
  void (*entry)(int) = nullptr;
};

struct Timer {
  double due;
  void (*fn)(int);
  int value;
};

std::deque<Window> windows;  // entries stay put as windows are added
int current = 0;
void (*idle_fn)() = nullptr;
std::vector<Timer> timers;
std::vector<Timer> due_now;
double start_ms = 0.0;
unsigned display_mode = GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH;
int init_w = 300, init_h = 300;
int modifiers = 0;
int pointer_x = 0, pointer_y = 0;  // canvas pixels from the top-left
int grab = 0;                      // the window a held button went to
int buttons = 0;
int hover = 0;
bool running = false;

Window* find(int id) {
  for (Window& w : windows)
    if (w.id == id) return &w;
  return nullptr;
}
Window& cur() {
  static Window none;
  Window* w = find(current);
  return w ? *w : none;
}
Window& top() { return windows.front(); }

// The window's rectangle in GL's canvas coordinates (bottom-left origin).
void gl_rect(const Window& w, int r[4]) {
  int x = w.x, y = w.y;
  if (w.parent) {
    const Window& p = *find(w.parent);
    x += p.x;
    y += p.y;
  }
  r[0] = x;
  r[1] = top().h - y - w.h;
  r[2] = w.w;
  r[3] = w.h;
}

// What a top-level window shows: its rectangle less its sub-windows along
// the bottom.
void visible_rect(const Window& w, int r[4]) {
  gl_rect(w, r);
  if (w.parent) return;
  int covered = 0;
  for (const Window& s : windows)
    if (s.parent == w.id && s.y + s.h >= w.h) covered = std::max(covered, w.h - s.y);
  r[1] += covered;
  r[3] = std::max(0, r[3] - covered);
}

// Drawing stays inside what the window shows; the strips may have moved
// since the window was last made current.
void clip_to(const Window& w) {
  int r[4];
  visible_rect(w, r);
  glScissor(r[0], r[1], r[2], r[3]);
  glEnable(GL_SCISSOR_TEST);
}

void make_current(int id) {
  Window* next = find(id);
  if (!next) return;
  if (current == id) return;
  if (Window* was = find(current)) glGetIntegerv(GL_VIEWPORT, was->viewport);
  current = id;
  glViewport(next->viewport[0], next->viewport[1], next->viewport[2], next->viewport[3]);
  clip_to(*next);
}

// The deepest window under canvas pixel x, y, with x, y made its own.
int window_at(int x, int y, int* lx, int* ly) {
  int found = top().id;
  *lx = x;
  *ly = y;
  for (const Window& s : windows) {
    if (!s.parent) continue;
    const Window& p = *find(s.parent);
    const int sx = p.x + s.x, sy = p.y + s.y;
    if (x >= sx && x < sx + s.w && y >= sy && y < sy + s.h) {
      found = s.id;
      *lx = x - sx;
      *ly = y - sy;
    }
  }
  return found;
}

void local(int id, int x, int y, int* lx, int* ly) {
  const Window& w = *find(id);
  int ox = w.x, oy = w.y;
  if (w.parent) {
    ox += find(w.parent)->x;
    oy += find(w.parent)->y;
  }
  *lx = x - ox;
  *ly = y - oy;
}

int mods_of(bool shift, bool ctrl, bool alt) {
  return (shift ? GLUT_ACTIVE_SHIFT : 0) | (ctrl ? GLUT_ACTIVE_CTRL : 0) | (alt ? GLUT_ACTIVE_ALT : 0);
}

void set_hover(int id) {
  if (id == hover) return;
  const int was = hover;
  hover = id;
  if (Window* w = find(was); w && w->entry) {
    make_current(was);
    w->entry(GLUT_LEFT);
  }
  if (Window* w = find(id); w && w->entry) {
    make_current(id);
    w->entry(GLUT_ENTERED);
  }
}

// A point of the page's view in canvas pixels (the canvas is shown at its
// own size).
void canvas_point(long client_x, long client_y, int* x, int* y) {
  *x = static_cast<int>(client_x) - EM_ASM_INT({ return Module['canvas'].getBoundingClientRect().left | 0; });
  *y = static_cast<int>(client_y) - EM_ASM_INT({ return Module['canvas'].getBoundingClientRect().top | 0; });
}

EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* e, void*) {
  if (!running) return EM_FALSE;
  modifiers = mods_of(e->shiftKey, e->ctrlKey, e->altKey);
  canvas_point(e->clientX, e->clientY, &pointer_x, &pointer_y);
  int lx, ly;
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    const int id = buttons ? grab : window_at(pointer_x, pointer_y, &lx, &ly);
    if (buttons) local(id, pointer_x, pointer_y, &lx, &ly);
    if (!buttons) set_hover(id);
    Window* w = find(id);
    auto fn = w ? (buttons ? w->motion : w->passive) : nullptr;
    if (fn) {
      make_current(id);
      fn(lx, ly);
    }
    return EM_FALSE;
  }
  if (e->button > 2) return EM_FALSE;
  const int bit = 1 << e->button;
  const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
  if (down) {
    if (!buttons) grab = window_at(pointer_x, pointer_y, &lx, &ly);
    if (buttons & bit) return EM_TRUE;
    buttons |= bit;
  } else {
    if (!(buttons & bit)) return EM_FALSE;
    buttons &= ~bit;
  }
  local(grab, pointer_x, pointer_y, &lx, &ly);
  Window* w = find(grab);
  if (w && w->mouse) {
    make_current(grab);
    w->mouse(e->button, down ? GLUT_DOWN : GLUT_UP, lx, ly);
  }
  return EM_TRUE;
}

// The wheel as freeglut on X gives it: a press and a release of button 3
// (up) or 4 (down).
EM_BOOL on_wheel(int, const EmscriptenWheelEvent* e, void*) {
  if (!running || e->deltaY == 0) return EM_FALSE;
  modifiers = mods_of(e->mouse.shiftKey, e->mouse.ctrlKey, e->mouse.altKey);
  int cx, cy, lx, ly;
  canvas_point(e->mouse.clientX, e->mouse.clientY, &cx, &cy);
  const int id = window_at(cx, cy, &lx, &ly);
  Window* w = find(id);
  if (w && w->mouse) {
    const int button = e->deltaY < 0 ? 3 : 4;
    make_current(id);
    w->mouse(button, GLUT_DOWN, lx, ly);
    w->mouse(button, GLUT_UP, lx, ly);
  }
  return EM_TRUE;
}

struct SpecialName {
  const char* key;
  int code;
};
constexpr SpecialName kSpecials[] = {
    {"ArrowLeft", GLUT_KEY_LEFT},   {"ArrowRight", GLUT_KEY_RIGHT},  {"ArrowUp", GLUT_KEY_UP},
    {"ArrowDown", GLUT_KEY_DOWN},   {"PageUp", GLUT_KEY_PAGE_UP},    {"PageDown", GLUT_KEY_PAGE_DOWN},
    {"Home", GLUT_KEY_HOME},        {"End", GLUT_KEY_END},           {"Insert", GLUT_KEY_INSERT},
    {"F1", GLUT_KEY_F1},            {"F2", GLUT_KEY_F2},             {"F3", GLUT_KEY_F3},
    {"F4", GLUT_KEY_F4},            {"F5", GLUT_KEY_F5},             {"F6", GLUT_KEY_F6},
    {"F7", GLUT_KEY_F7},            {"F8", GLUT_KEY_F8},             {"F9", GLUT_KEY_F9},
    {"F10", GLUT_KEY_F10},          {"F11", GLUT_KEY_F11},           {"F12", GLUT_KEY_F12},
};
constexpr SpecialName kControls[] = {
    {"Backspace", 8}, {"Tab", 9}, {"Enter", 13}, {"Escape", 27}, {"Delete", 127},
};

// The window keys go to: the one under the pointer, as under X when the
// top-level window has the focus.
Window* key_window(int* lx, int* ly) {
  const int id = window_at(pointer_x, pointer_y, lx, ly);
  Window* w = find(id);
  if (w) make_current(id);
  return w;
}

void send_char(Window* w, int code, int lx, int ly) {
  if (w->keyboard) w->keyboard(static_cast<unsigned char>(code), lx, ly);
}

// Special keys, the named control keys and Ctrl+letter come with the key's
// press; typed characters with the press's keypress event, which carries
// the character whatever the keyboard's layout.
EM_BOOL on_key(int, const EmscriptenKeyboardEvent* e, void*) {
  if (!running) return EM_FALSE;
  modifiers = mods_of(e->shiftKey, e->ctrlKey, e->altKey);
  for (const SpecialName& s : kSpecials) {
    if (std::strcmp(e->key, s.key) != 0) continue;
    int lx, ly;
    Window* w = key_window(&lx, &ly);
    if (w && w->special) w->special(s.code, lx, ly);
    return EM_TRUE;
  }
  int code = -1;
  for (const SpecialName& c : kControls)
    if (std::strcmp(e->key, c.key) == 0) code = c.code;
  const unsigned char first = static_cast<unsigned char>(e->key[0]);
  const bool letter = e->key[1] == '\0' && ((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z'));
  if (code < 0 && e->ctrlKey && letter) code = (first | 0x20) - 'a' + 1;
  if (code < 0) return EM_FALSE;  // a character: its keypress follows
  int lx, ly;
  if (Window* w = key_window(&lx, &ly)) send_char(w, code, lx, ly);
  // Ctrl+C and Ctrl+V go on to the browser, whose paste event carries the
  // clipboard's text (ui/selection_web.cpp).
  if (code == 3 || code == 22) return EM_FALSE;
  return EM_TRUE;
}

EM_BOOL on_keypress(int, const EmscriptenKeyboardEvent* e, void*) {
  if (!running) return EM_FALSE;
  const unsigned long c = e->charCode;
  if (c < 0x20 || c >= 0x7f) return EM_FALSE;  // the fields take ASCII only
  modifiers = mods_of(e->shiftKey, e->ctrlKey, e->altKey);
  int lx, ly;
  if (Window* w = key_window(&lx, &ly)) send_char(w, static_cast<int>(c), lx, ly);
  return EM_TRUE;
}

void deliver_reshapes() {
  for (Window& w : windows) {
    if (!w.reshape_due) continue;
    w.reshape_due = false;
    w.posted = true;
    make_current(w.id);
    if (w.reshape) {
      w.reshape(w.w, w.h);
    } else {
      glViewport(0, 0, w.w, w.h);
    }
  }
}

void tick() {
  if (!running) return;
  const double now = emscripten_get_now();
  due_now.clear();
  for (size_t i = 0; i < timers.size();) {
    if (timers[i].due <= now) {
      due_now.push_back(timers[i]);
      timers[i] = timers.back();
      timers.pop_back();
    } else {
      ++i;
    }
  }
  for (const Timer& t : due_now) {
    if (!running) return;
    t.fn(t.value);
  }
  if (idle_fn && running) idle_fn();
  deliver_reshapes();
  // The top-level window's clear would take the sub-windows' pixels too
  // when it is not scissored to what it shows: redraw those after it.
  for (Window& w : windows) {
    if (!running) return;
    if (!w.posted || !w.display) continue;
    w.posted = false;
    make_current(w.id);
    clip_to(w);
    w.display();
  }
  make_current(top().id);
}

}  // namespace

extern "C" {

void glutInit(int*, char**) { start_ms = emscripten_get_now(); }
void glutInitWindowPosition(int, int) {}
void glutInitWindowSize(int w, int h) {
  init_w = w;
  init_h = h;
}
void glutInitDisplayMode(unsigned int mode) { display_mode = mode; }

int glutCreateWindow(const char*) {
  if (!windows.empty()) return 0;  // one page, one canvas
  emscripten_set_canvas_element_size("#canvas", init_w, init_h);
  if (!tv_web_create_context((display_mode & GLUT_DEPTH) != 0)) return 0;
  Window w;
  w.id = 1;
  w.w = init_w;
  w.h = init_h;
  w.viewport[2] = init_w;
  w.viewport[3] = init_h;
  windows.push_back(w);
  current = 1;
  glViewport(0, 0, init_w, init_h);
  return 1;
}

int glutCreateSubWindow(int parent, int x, int y, int width, int height) {
  if (!find(parent)) return 0;
  Window w;
  w.id = static_cast<int>(windows.size()) + 1;
  w.parent = parent;
  w.x = x;
  w.y = y;
  w.w = width;
  w.h = height;
  w.viewport[2] = width;
  w.viewport[3] = height;
  windows.push_back(w);
  make_current(w.id);
  return w.id;
}

void glutDestroyWindow(int) {}
int glutGetWindow() { return current; }
void glutSetWindow(int id) { make_current(id); }

void glutPositionWindow(int x, int y) {
  Window& w = cur();
  w.x = x;
  w.y = y;
  w.reshape_due = true;
  top().posted = true;
}

void glutReshapeWindow(int width, int height) {
  Window& w = cur();
  if (!w.parent) return;  // the canvas keeps the page's size
  w.w = width;
  w.h = height;
  w.reshape_due = true;
  top().posted = true;
}

void glutDisplayFunc(void (*f)()) { cur().display = f; }
void glutReshapeFunc(void (*f)(int, int)) { cur().reshape = f; }
void glutKeyboardFunc(void (*f)(unsigned char, int, int)) { cur().keyboard = f; }
void glutSpecialFunc(void (*f)(int, int, int)) { cur().special = f; }
void glutMouseFunc(void (*f)(int, int, int, int)) { cur().mouse = f; }
void glutMotionFunc(void (*f)(int, int)) { cur().motion = f; }
void glutPassiveMotionFunc(void (*f)(int, int)) { cur().passive = f; }
void glutEntryFunc(void (*f)(int)) { cur().entry = f; }
// A page is not closed the way a window is: nothing calls it.
void glutCloseFunc(void (*)()) {}
void glutIdleFunc(void (*f)()) { idle_fn = f; }

void glutTimerFunc(unsigned int ms, void (*f)(int), int value) {
  timers.push_back(Timer{emscripten_get_now() + ms, f, value});
}

void glutPostRedisplay() { cur().posted = true; }
void glutPostWindowRedisplay(int id) {
  if (Window* w = find(id)) w->posted = true;
}
// The top-level window's frame is complete: its text goes up with it.
void glutSwapBuffers() {
  if (current == top().id) web_gl::ShowText();
}
int glutGetModifiers() { return modifiers; }

int glutGet(GLenum what) {
  const Window& w = cur();
  switch (what) {
    case GLUT_WINDOW_X: return w.x;
    case GLUT_WINDOW_Y: return w.y;
    case GLUT_WINDOW_WIDTH: return w.w;
    case GLUT_WINDOW_HEIGHT: return w.h;
    case GLUT_SCREEN_WIDTH: return windows.empty() ? init_w : top().w;
    case GLUT_SCREEN_HEIGHT: return windows.empty() ? init_h : top().h;
    case GLUT_ELAPSED_TIME: return static_cast<int>(emscripten_get_now() - start_ms);
    case GLUT_INIT_DISPLAY_MODE: return static_cast<int>(display_mode);
    case GLUT_INIT_WINDOW_WIDTH: return init_w;
    case GLUT_INIT_WINDOW_HEIGHT: return init_h;
    case GLUT_INIT_STATE: return start_ms > 0.0;
    default: return 0;
  }
}

void glutMainLoop() {
  running = true;
  timers.reserve(16);
  due_now.reserve(16);
  const char* canvas = "#canvas";
  emscripten_set_mousedown_callback(canvas, nullptr, EM_TRUE, on_mouse);
  // Drags go on outside the canvas, as under a GLUT grab.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, on_mouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, on_mouse);
  emscripten_set_wheel_callback(canvas, nullptr, EM_TRUE, on_wheel);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, on_key);
  emscripten_set_keypress_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, on_keypress);
  top().posted = true;
  emscripten_set_main_loop(tick, 0, 1);
}

void glutLeaveMainLoop() { web_glut::Stop(); }

}  // extern "C"

namespace web_glut {

void Stop() {
  if (!running) return;
  running = false;
  emscripten_cancel_main_loop();
  emscripten_html5_remove_all_event_listeners();
  timers.clear();
}

}  // namespace web_glut
