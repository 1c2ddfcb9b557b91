#include "ui/x_selection.h"

#include <poll.h>

#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>

namespace x_selection {

namespace {

struct Client {
  Display* display = nullptr;
  Window window = 0;  // unmapped: the requestor and the owner
  Atom clipboard, utf8, targets, incr, property;
  std::string offered;
  bool owner = false;
};

// Errors of this connection name other programs' windows, which may be
// gone by the time a request reaches the server: those requests simply
// come to nothing. Trapped for one scope, then the previous handler is back.
class ErrorTrap {
 public:
  explicit ErrorTrap(Display* display)
      : display_(display), previous_(XSetErrorHandler([](Display*, XErrorEvent*) { return 0; })) {}
  ~ErrorTrap() {
    XSync(display_, False);  // errors of the requests made come in now
    XSetErrorHandler(previous_);
  }

 private:
  Display* display_;
  XErrorHandler previous_;
};

Client* client() {
  static Client c;
  static bool tried = false;
  if (!tried) {
    // GLUT's connection (current in a panel frame or input callback) says
    // which display.
    Display* glut = glXGetCurrentDisplay();
    if (!glut) return nullptr;
    tried = true;
    c.display = XOpenDisplay(DisplayString(glut));
    if (c.display) {
      c.window = XCreateSimpleWindow(c.display, DefaultRootWindow(c.display), 0, 0, 1, 1, 0, 0, 0);
      c.clipboard = XInternAtom(c.display, "CLIPBOARD", False);
      c.utf8 = XInternAtom(c.display, "UTF8_STRING", False);
      c.targets = XInternAtom(c.display, "TARGETS", False);
      c.incr = XInternAtom(c.display, "INCR", False);
      c.property = XInternAtom(c.display, "GLUI_SELECTION", False);
    }
  }
  return c.display ? &c : nullptr;
}

// STRING is Latin-1.
std::string latin1_to_utf8(const unsigned char* bytes, unsigned long n) {
  std::string out;
  out.reserve(n);
  for (unsigned long i = 0; i < n; ++i) {
    const unsigned char b = bytes[i];
    if (b < 0x80) {
      out += static_cast<char>(b);
    } else {
      out += static_cast<char>(0xc0 | (b >> 6));
      out += static_cast<char>(0x80 | (b & 0x3f));
    }
  }
  return out;
}

void answer(Client& c, const XSelectionRequestEvent& request) {
  XSelectionEvent reply{};
  reply.type = SelectionNotify;
  reply.requestor = request.requestor;
  reply.selection = request.selection;
  reply.target = request.target;
  reply.time = request.time;
  // Obsolete clients name no property: the target stands for it.
  reply.property = request.property != None ? request.property : request.target;
  if (!c.owner || request.selection != c.clipboard) {
    reply.property = None;
  } else if (request.target == c.targets) {
    const Atom offered[] = {c.targets, c.utf8, XA_STRING};
    XChangeProperty(c.display, request.requestor, reply.property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(offered), 3);
  } else if (request.target == c.utf8 || request.target == XA_STRING) {
    // The fields hold ASCII, the same bytes in either target.
    XChangeProperty(c.display, request.requestor, reply.property, request.target, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(c.offered.data()),
                    static_cast<int>(c.offered.size()));
  } else {
    reply.property = None;
  }
  XSendEvent(c.display, request.requestor, False, NoEventMask,
             reinterpret_cast<XEvent*>(&reply));
}

// Handles one event of the connection; true when it is the answer to our
// request for selection as target.
bool handle(Client& c, const XEvent& e, Atom selection, Atom target, XSelectionEvent* notify) {
  switch (e.type) {
    case SelectionRequest:
      answer(c, e.xselectionrequest);
      return false;
    case SelectionClear:
      if (e.xselectionclear.selection == c.clipboard) {
        c.owner = false;
        c.offered.clear();
      }
      return false;
    case SelectionNotify:
      // A late answer to an earlier request that timed out is not this one.
      if (e.xselection.requestor != c.window || e.xselection.selection != selection ||
          e.xselection.target != target)
        return false;
      *notify = e.xselection;
      return true;
    default:
      return false;
  }
}

// Asks the owner for selection as target and waits until the deadline.
bool convert(Client& c, Atom selection, Atom target,
             std::chrono::steady_clock::time_point deadline, std::string* text) {
  XDeleteProperty(c.display, c.window, c.property);
  XConvertSelection(c.display, selection, target, c.property, c.window, CurrentTime);
  XFlush(c.display);
  XSelectionEvent notify{};
  bool answered = false;
  while (!answered) {
    while (!answered && XPending(c.display)) {
      XEvent e;
      XNextEvent(c.display, &e);
      answered = handle(c, e, selection, target, &notify);
    }
    if (answered) break;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd fd{ConnectionNumber(c.display), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left.count()));
  }
  if (notify.property == None) return false;  // refused this target

  Atom type = None;
  int format = 0;
  unsigned long n = 0, after = 0;
  unsigned char* data = nullptr;
  const int status =
      XGetWindowProperty(c.display, c.window, c.property, 0, kMaxBytes / 4, True, AnyPropertyType,
                         &type, &format, &n, &after, &data);
  bool ok = status == Success && data && format == 8 && after == 0 && type != c.incr;
  if (ok) {
    *text = type == XA_STRING ? latin1_to_utf8(data, n)
                              : std::string(reinterpret_cast<const char*>(data), n);
  }
  if (data) XFree(data);
  return ok;
}

}  // namespace

bool fetch(Which which, std::string* text) {
  Client* c = client();
  if (!c) return false;
  ErrorTrap trap(c->display);
  const Atom selection = which == kPrimary ? XA_PRIMARY : c->clipboard;
  const Window owner = XGetSelectionOwner(c->display, selection);
  if (owner == None) return false;
  if (owner == c->window) {
    *text = c->offered;
    return true;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
  return convert(*c, selection, c->utf8, deadline, text) ||
         convert(*c, selection, XA_STRING, deadline, text);
}

void offer(const std::string& text) {
  Client* c = client();
  if (!c || text.size() > kMaxBytes) return;
  ErrorTrap trap(c->display);
  c->offered = text;
  XSetSelectionOwner(c->display, c->clipboard, c->window, CurrentTime);
  c->owner = XGetSelectionOwner(c->display, c->clipboard) == c->window;
}

bool offering() {
  Client* c = client();
  return c && c->owner;
}

void serve() {
  Client* c = client();
  if (!c) return;
  ErrorTrap trap(c->display);
  XSelectionEvent unused;
  while (XPending(c->display)) {
    XEvent e;
    XNextEvent(c->display, &e);
    handle(*c, e, None, None, &unused);
  }
}

}  // namespace x_selection
