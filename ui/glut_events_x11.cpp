#include "ui/glut_events.h"

#include <dlfcn.h>

#include <bitset>
#include <chrono>

#include <GL/glx.h>
#include <X11/Xlibint.h>  // XESetWireToEvent, xEvent; defines min and max
#undef min
#undef max

namespace {

using Clock = std::chrono::steady_clock;
using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);

Display* bounded = nullptr;
Atom delete_window = None;
WireToEvent converters[LASTEvent] = {};

// A pass of GLUT's loop asks XPending before each event it takes; the
// first call of a pass starts this clock, the 0 that ends the pass stops it.
bool in_pass = false;
Clock::time_point pass_start;

// The keys and buttons whose press went into the queue: their release goes
// in too whatever the queue holds, so that nothing stays held after a
// flood of presses and releases.
std::bitset<256> keys_down, buttons_down;

// Whether a press or release is kept (queued: the queue's length), noting
// what is held; other events are kept while the queue is below its bound.
bool keep_input(int type, unsigned code, int queued) {
  const bool key = type == KeyPress || type == KeyRelease;
  std::bitset<256>& down = key ? keys_down : buttons_down;
  if (type == KeyPress || type == ButtonPress) {
    if (queued >= glut_events::kMaxQueued) return false;
    down[code] = true;
    return true;
  }
  if (!down[code] && queued >= glut_events::kMaxQueued) return false;
  down[code] = false;
  return true;
}

// Events the server makes when windows change: kept longer than the rest,
// as losing one would leave GLUT with a wrong size or a window it thinks
// is shown. Another program cannot make them for nothing, as it can send
// events.
bool window_change(int type) {
  switch (type) {
    case ConfigureNotify:
    case MapNotify:
    case UnmapNotify:
    case DestroyNotify:
    case ReparentNotify:
    case VisibilityNotify:
      return true;
    default:
      return false;
  }
}

Bool convert_or_drop(Display* display, XEvent* event, xEvent* wire) {
  const int type = wire->u.u.type & 0x7f;
  if (!converters[type](display, event, wire)) return False;
  if (display != bounded) return True;
  const int queued = XQLength(display);
  // The server's own input (a person at the keys) waits longer than what
  // other programs send, so that a flood of sent events does not take the
  // next real click with it.
  const int bound = event->xany.send_event ? queued : queued / 4;
  if (type == KeyPress || type == KeyRelease || type == ButtonPress || type == ButtonRelease)
    return keep_input(type, wire->u.u.detail, bound);
  if (type == MotionNotify && !event->xany.send_event) return bound < glut_events::kMaxQueued;
  if (queued < glut_events::kMaxQueued) return True;
  // The window manager's close request is never lost.
  if (type == ClientMessage && static_cast<Atom>(event->xclient.data.l[0]) == delete_window)
    return True;
  return window_change(type) && !event->xany.send_event && queued < 4 * glut_events::kMaxQueued;
}

}  // namespace

void glut_events::bound() {
  if (bounded) return;
  Display* display = glXGetCurrentDisplay();
  if (!display) return;
  delete_window = XInternAtom(display, "WM_DELETE_WINDOW", True);
  XLockDisplay(display);
  for (int type = KeyPress; type < LASTEvent; ++type)
    converters[type] = XESetWireToEvent(display, type, convert_or_drop);
  XUnlockDisplay(display);
  bounded = display;
}

// Stands in for Xlib's own for GLUT's loop, which calls it through the
// dynamic linker; other connections pass straight through.
extern "C" int XPending(Display* display) {
  static const auto xlib_pending = reinterpret_cast<int (*)(Display*)>(dlsym(RTLD_NEXT, "XPending"));
  if (display != bounded) return xlib_pending(display);
  const Clock::time_point now = Clock::now();
  if (!in_pass) {
    in_pass = true;
    pass_start = now;
    // Reads what came meanwhile, so that the queue's bound thins it out
    // now rather than leaving it with the server.
    XEventsQueued(display, QueuedAfterReading);
  }
  const int pending = xlib_pending(display);
  if (pending == 0 || now - pass_start >= std::chrono::milliseconds(glut_events::kPassMs)) {
    in_pass = false;
    return 0;
  }
  return pending;
}
