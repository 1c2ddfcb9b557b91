#include "ui/x_selection.h"

#include <poll.h>

#include <GL/glx.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>  // xcb_poll_for_reply

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace x_selection {

namespace {

using Clock = std::chrono::steady_clock;

// Each request names the next of these properties, so an answer that comes
// after its request gave up names another property than the request now
// waiting and is dropped.
constexpr int kRequestProperties = 16;
// Long offered texts go to this many requestors at once; a requestor that
// stops taking pieces is dropped after the idle time.
constexpr std::size_t kMaxTransfers = 8;
constexpr auto kTransferIdle = std::chrono::seconds(5);
// Under a flood, serve() ends after this even before kEventsPerServe.
constexpr auto kServeBudget = std::chrono::milliseconds(3);

// A piece-by-piece answer (the protocol's INCR) for a text longer than
// kMaxBytes: the requestor deletes the property to ask for the next piece.
struct Transfer {
  xcb_window_t requestor;
  xcb_atom_t property, type;
  std::shared_ptr<const std::string> text;
  std::size_t sent;  // bytes given so far; the last piece is empty
  bool done;
  Clock::time_point last;
};

struct Client {
  xcb_connection_t* connection = nullptr;
  xcb_window_t root = 0;
  xcb_window_t window = 0;  // the requestor and the owner; made again if destroyed
  xcb_atom_t clipboard, utf8, text, targets, incr;
  xcb_atom_t properties[kRequestProperties];
  unsigned requests = 0;
  std::shared_ptr<const std::string> offered;
  bool owner = false;
  std::vector<Transfer> transfers;
};

// The request a fetch waits for the answer to.
struct Awaited {
  xcb_atom_t selection, target, property;
  bool answered;
  xcb_atom_t answer;  // the property the owner wrote, or none
};

Client* current = nullptr;

void disconnect() {
  if (!current) return;
  xcb_disconnect(current->connection);
  delete current;
  current = nullptr;
}

xcb_atom_t intern(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
      nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

// The connection, opened on first use; GLUT's connection (current in a
// panel frame or input callback) says which display. A broken one is
// opened again on the next use.
Client* client() {
  if (current && xcb_connection_has_error(current->connection)) disconnect();
  if (current) return current;
  Display* glut = glXGetCurrentDisplay();
  if (!glut) return nullptr;
  int screen_number = 0;
  xcb_connection_t* connection = xcb_connect(DisplayString(glut), &screen_number);
  if (xcb_connection_has_error(connection)) {
    xcb_disconnect(connection);
    return nullptr;
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; i < screen_number && screens.rem > 1; ++i) xcb_screen_next(&screens);
  current = new Client;
  Client& c = *current;
  c.connection = connection;
  c.root = screens.data->root;
  c.clipboard = intern(connection, "CLIPBOARD");
  c.utf8 = intern(connection, "UTF8_STRING");
  c.text = intern(connection, "TEXT");
  c.targets = intern(connection, "TARGETS");
  c.incr = intern(connection, "INCR");
  for (int i = 0; i < kRequestProperties; ++i) {
    const std::string name = "GLUI_SELECTION_" + std::to_string(i);
    c.properties[i] = intern(connection, name.c_str());
  }
  return current;
}

// Its own window is all this client listens to, apart from the requestors
// of long transfers; its destruction by another program is seen here.
void make_window(Client& c) {
  if (c.window) return;
  c.window = xcb_generate_id(c.connection);
  const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_create_window(c.connection, XCB_COPY_FROM_PARENT, c.window, c.root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
}

int ms_left(Clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Sleeps until the connection has something to read or the deadline.
void wait_readable(const Client& c, Clock::time_point deadline) {
  pollfd fd{xcb_get_file_descriptor(c.connection), POLLIN, 0};
  poll(&fd, 1, ms_left(deadline));
}

// STRING is Latin-1.
std::string latin1_to_utf8(const unsigned char* bytes, std::size_t n) {
  std::string out;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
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

void send_notify(Client& c, const xcb_selection_request_event_t& request, xcb_atom_t property) {
  // An event goes out as 32 bytes; the notify's struct is shorter.
  union {
    xcb_selection_notify_event_t notify;
    char bytes[32];
  } event;
  std::memset(&event, 0, sizeof event);
  event.notify.response_type = XCB_SELECTION_NOTIFY;
  event.notify.time = request.time;
  event.notify.requestor = request.requestor;
  event.notify.selection = request.selection;
  event.notify.target = request.target;
  event.notify.property = property;
  xcb_send_event(c.connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, event.bytes);
}

void watch_properties(Client& c, xcb_window_t window, bool on) {
  const uint32_t events = on ? XCB_EVENT_MASK_PROPERTY_CHANGE : XCB_EVENT_MASK_NO_EVENT;
  xcb_change_window_attributes(c.connection, window, XCB_CW_EVENT_MASK, &events);
}

void end_transfer(Client& c, std::size_t index) {
  const xcb_window_t requestor = c.transfers[index].requestor;
  c.transfers.erase(c.transfers.begin() + static_cast<std::ptrdiff_t>(index));
  const bool still_used = std::any_of(c.transfers.begin(), c.transfers.end(),
                                      [&](const Transfer& t) { return t.requestor == requestor; });
  if (!still_used) watch_properties(c, requestor, false);
}

void start_transfer(Client& c, const xcb_selection_request_event_t& request,
                    xcb_atom_t property) {
  if (c.transfers.size() == kMaxTransfers) end_transfer(c, 0);  // the oldest
  // Watched before the answer goes out, so the first deletion is seen.
  watch_properties(c, request.requestor, true);
  const uint32_t size = static_cast<uint32_t>(std::min<std::size_t>(c.offered->size(), UINT32_MAX));
  xcb_change_property(c.connection, XCB_PROP_MODE_REPLACE, request.requestor, property, c.incr, 32,
                      1, &size);
  c.transfers.push_back(
      Transfer{request.requestor, property, request.target, c.offered, 0, false, Clock::now()});
}

// The requestor took the last piece: the next one, or the empty end.
void continue_transfer(Client& c, const xcb_property_notify_event_t& e) {
  for (std::size_t i = 0; i < c.transfers.size(); ++i) {
    Transfer& t = c.transfers[i];
    if (t.requestor != e.window || t.property != e.atom) continue;
    if (t.done) {
      end_transfer(c, i);
      return;
    }
    const std::size_t n = std::min(kMaxBytes, t.text->size() - t.sent);
    xcb_change_property(c.connection, XCB_PROP_MODE_REPLACE, t.requestor, t.property, t.type, 8,
                        static_cast<uint32_t>(n), t.text->data() + t.sent);
    t.sent += n;
    t.done = n == 0;
    t.last = Clock::now();
    return;
  }
}

void answer(Client& c, const xcb_selection_request_event_t& request) {
  // Obsolete clients name no property: the target stands for it.
  const xcb_atom_t property =
      request.property != XCB_ATOM_NONE ? request.property : request.target;
  if (!c.owner || request.owner != c.window || request.selection != c.clipboard) {
    send_notify(c, request, XCB_ATOM_NONE);
  } else if (request.target == c.targets) {
    const xcb_atom_t offered[] = {c.targets, c.utf8, XCB_ATOM_STRING};
    xcb_change_property(c.connection, XCB_PROP_MODE_REPLACE, request.requestor, property,
                        XCB_ATOM_ATOM, 32, 3, offered);
    send_notify(c, request, property);
  } else if (request.target == c.utf8 || request.target == XCB_ATOM_STRING) {
    // The fields hold ASCII, the same bytes in either target.
    if (c.offered->size() > kMaxBytes) {
      start_transfer(c, request, property);
    } else {
      xcb_change_property(c.connection, XCB_PROP_MODE_REPLACE, request.requestor, property,
                          request.target, 8, static_cast<uint32_t>(c.offered->size()),
                          c.offered->data());
    }
    send_notify(c, request, property);
  } else {
    send_notify(c, request, XCB_ATOM_NONE);
  }
}

// Handles one event of the connection; true when it answers awaited.
bool handle(Client& c, const xcb_generic_event_t& e, Awaited* awaited) {
  switch (e.response_type & 0x7f) {
    case XCB_SELECTION_REQUEST:
      answer(c, reinterpret_cast<const xcb_selection_request_event_t&>(e));
      return false;
    case XCB_SELECTION_CLEAR: {
      const auto& clear = reinterpret_cast<const xcb_selection_clear_event_t&>(e);
      if (clear.selection == c.clipboard && clear.owner == c.window) c.owner = false;
      return false;
    }
    case XCB_SELECTION_NOTIFY: {
      // Answers to other requests, late ones included, and ones sent by
      // anybody to this window unasked name another property or another
      // selection or target: dropped.
      const auto& notify = reinterpret_cast<const xcb_selection_notify_event_t&>(e);
      if (!awaited || awaited->answered || notify.requestor != c.window ||
          notify.selection != awaited->selection || notify.target != awaited->target ||
          (notify.property != awaited->property && notify.property != XCB_ATOM_NONE))
        return false;
      awaited->answered = true;
      awaited->answer = notify.property;
      return true;
    }
    case XCB_PROPERTY_NOTIFY: {
      const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(e);
      if (change.state == XCB_PROPERTY_DELETE) continue_transfer(c, change);
      return false;
    }
    case XCB_DESTROY_NOTIFY:
      // The server gave up the window's selections with it.
      if (reinterpret_cast<const xcb_destroy_notify_event_t&>(e).window == c.window) {
        c.window = 0;
        c.owner = false;
      }
      return false;
    default:  // errors: requests that named other programs' windows, gone since
      return false;
  }
}

// Handles at most kEventsPerServe events, reading the connection at most
// once for each, and stops early at the deadline; true when one of them
// answers awaited.
bool handle_events(Client& c, Clock::time_point deadline, Awaited* awaited, bool read) {
  for (int i = 0; i < kEventsPerServe; ++i) {
    if (i % 64 == 63 && Clock::now() >= deadline) return false;
    xcb_generic_event_t* e =
        read ? xcb_poll_for_event(c.connection) : xcb_poll_for_queued_event(c.connection);
    if (!e) return false;
    const bool answered = handle(c, *e, awaited);
    std::free(e);
    if (answered) return true;
  }
  return false;
}

// The reply to request sequence, or nullptr at the deadline; the events
// read meanwhile are handled.
template <typename Reply>
Reply* wait_reply(Client& c, unsigned sequence, Clock::time_point deadline) {
  xcb_flush(c.connection);
  for (;;) {
    void* reply = nullptr;
    xcb_generic_error_t* error = nullptr;
    if (xcb_poll_for_reply(c.connection, sequence, &reply, &error)) {
      std::free(error);
      return static_cast<Reply*>(reply);
    }
    handle_events(c, deadline, nullptr, false);
    if (xcb_connection_has_error(c.connection) || ms_left(deadline) == 0) {
      xcb_discard_reply(c.connection, sequence);
      return nullptr;
    }
    wait_readable(c, deadline);
  }
}

// Asks the owner for selection as target and waits until the deadline.
bool convert(Client& c, xcb_atom_t selection, xcb_atom_t target, Clock::time_point deadline,
             std::string* text) {
  Awaited awaited{selection, target, c.properties[c.requests++ % kRequestProperties], false,
                  XCB_ATOM_NONE};
  xcb_delete_property(c.connection, c.window, awaited.property);
  xcb_convert_selection(c.connection, c.window, selection, target, awaited.property,
                        XCB_CURRENT_TIME);
  xcb_flush(c.connection);
  while (!handle_events(c, deadline, &awaited, true)) {
    if (xcb_connection_has_error(c.connection) || ms_left(deadline) == 0) return false;
    if (!xcb_poll_for_queued_event(c.connection)) wait_readable(c, deadline);
  }
  if (awaited.answer == XCB_ATOM_NONE) return false;  // refused this target

  xcb_get_property_reply_t* reply = wait_reply<xcb_get_property_reply_t>(
      c,
      xcb_get_property(c.connection, 1, c.window, awaited.property, XCB_GET_PROPERTY_TYPE_ANY, 0,
                       kMaxBytes / 4)
          .sequence,
      deadline);
  if (!reply) return false;
  const bool is_text = reply->type == c.utf8 || reply->type == XCB_ATOM_STRING ||
                       reply->type == c.text;
  const bool ok = is_text && reply->format == 8 && reply->bytes_after == 0;
  if (ok) {
    const auto* bytes = static_cast<const unsigned char*>(xcb_get_property_value(reply));
    const auto n = static_cast<std::size_t>(xcb_get_property_value_length(reply));
    *text = reply->type == XCB_ATOM_STRING ? latin1_to_utf8(bytes, n)
                                           : std::string(reinterpret_cast<const char*>(bytes), n);
  }
  std::free(reply);
  return ok;
}

}  // namespace

bool fetch(Which which, std::string* text) {
  Client* c = client();
  if (!c) return false;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kWaitMs);
  handle_events(*c, Clock::now() + kServeBudget, nullptr, true);  // what came before
  make_window(*c);
  const xcb_atom_t selection = which == kPrimary ? xcb_atom_t{XCB_ATOM_PRIMARY} : c->clipboard;
  xcb_get_selection_owner_reply_t* reply = wait_reply<xcb_get_selection_owner_reply_t>(
      *c, xcb_get_selection_owner(c->connection, selection).sequence, deadline);
  if (!reply) return false;
  const xcb_window_t owner = reply->owner;
  std::free(reply);
  if (owner == XCB_WINDOW_NONE) return false;
  if (owner == c->window && c->owner) {
    *text = *c->offered;
    return true;
  }
  // No request once the wait is over: its answer could only come late.
  for (const xcb_atom_t target : {c->utf8, static_cast<xcb_atom_t>(XCB_ATOM_STRING)}) {
    if (ms_left(deadline) == 0) return false;
    if (convert(*c, selection, target, deadline, text)) return true;
  }
  return false;
}

void offer(const std::string& text) {
  Client* c = client();
  if (!c) return;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kWaitMs);
  handle_events(*c, Clock::now() + kServeBudget, nullptr, true);
  make_window(*c);
  c->offered = std::make_shared<const std::string>(text);
  xcb_set_selection_owner(c->connection, c->window, c->clipboard, XCB_CURRENT_TIME);
  xcb_get_selection_owner_reply_t* reply = wait_reply<xcb_get_selection_owner_reply_t>(
      *c, xcb_get_selection_owner(c->connection, c->clipboard).sequence, deadline);
  c->owner = reply && reply->owner == c->window;
  std::free(reply);
}

bool offering() { return current && current->owner; }

void serve() {
  if (!current) return;  // nothing to serve before the first use
  if (xcb_connection_has_error(current->connection)) {
    disconnect();
    return;
  }
  Client& c = *current;
  handle_events(c, Clock::now() + kServeBudget, nullptr, true);
  const Clock::time_point now = Clock::now();
  for (std::size_t i = c.transfers.size(); i-- > 0;) {
    if (now - c.transfers[i].last > kTransferIdle) end_transfer(c, i);
  }
  xcb_flush(c.connection);
}

}  // namespace x_selection
