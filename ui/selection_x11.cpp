#include "ui/selection.h"

#include <poll.h>

#include <GL/glx.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>  // xcb_poll_for_reply

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace selection {

namespace {

using Clock = std::chrono::steady_clock;

// Each request names the next of these properties, so an answer that comes
// after its request gave up names another property than the request now
// waiting and is dropped.
constexpr int kRequestProperties = 16;
// Long offered texts go to this many requestors at once, and further
// requests are refused until one is done; a requestor that stops taking
// pieces is dropped after the idle time, and any after the lifetime, so
// that slow ones cannot keep the others out. A reader on the display takes
// a piece in milliseconds: the lifetime gives a text of hundreds of
// megabytes time to go.
constexpr std::size_t kMaxTransfers = 8;
constexpr auto kTransferIdle = std::chrono::seconds(1);
constexpr auto kTransferLifetime = std::chrono::seconds(3);
// Under a flood, serve() ends after this even before kEventsPerServe.
constexpr auto kServeBudget = std::chrono::milliseconds(3);
// A connection whose reads have all stopped with events left for this long
// is behind a flood; one read that finds fewer than kQuietEvents ends that.
constexpr auto kBehindFor = std::chrono::milliseconds(200);
constexpr int kQuietEvents = 64;

// A piece-by-piece answer (the protocol's INCR) for a text longer than
// kMaxBytes: the requestor deletes the property to ask for the next piece.
struct Transfer {
  xcb_window_t requestor;
  xcb_atom_t property, type;
  std::shared_ptr<const std::string> text;
  std::size_t sent;  // bytes given so far; the last piece is empty
  bool done;
  Clock::time_point started, last;
};

// A paste under way: the request for one target, then the reading of the
// property that the answer names, in one piece or, when the owner answers
// INCR, piece by piece (each read deletes the property, which asks the
// owner for the next piece; an empty piece ends the text).
struct Paste {
  enum Stage { kAsked, kReading, kPieces, kReadingPiece };
  enum Result { kWaiting, kDone, kFailed };
  xcb_atom_t selection;
  Clock::time_point deadline;
  Later later;  // set once the call that asked has returned
  Stage stage = kAsked;
  Result result = kWaiting;
  xcb_atom_t target = XCB_ATOM_NONE;
  xcb_atom_t property = XCB_ATOM_NONE;
  unsigned sequence = 0;            // of the last read
  bool reply_due = false;           // its reply has not been taken
  bool piece_written = false;       // the owner wrote a piece not read yet
  xcb_atom_t type = XCB_ATOM_NONE;  // of the text
  std::string text;
};

struct Client {
  xcb_connection_t* connection = nullptr;
  xcb_window_t root = 0;
  xcb_window_t window = 0;  // the requestor and the owner; made again if destroyed
  xcb_atom_t clipboard, utf8, text, targets, incr;
  xcb_atom_t properties[kRequestProperties];
  unsigned requests = 0;
  // The ids of what this connection makes and of what GLUT's makes (0
  // when unknown) have these bits in common: the server's base of each.
  uint32_t id_mask = 0, id_base = 0, glut_id_base = 0;
  std::shared_ptr<const std::string> offered;
  bool owner = false;
  std::vector<Transfer> transfers;
  std::unique_ptr<Paste> paste;
  // Since when every read of events stopped with some left: under a flood
  // the server holds the rest, ahead of any answer to come.
  bool behind = false;
  Clock::time_point behind_since;
};

Client* current = nullptr;

void close_client(Client* c) {
  std::unique_ptr<Paste> paste = std::move(c->paste);
  xcb_disconnect(c->connection);
  delete c;
  if (paste && paste->later) paste->later(nullptr);  // its answer cannot come now
}

void disconnect() {
  if (!current) return;
  Client* c = current;
  current = nullptr;
  close_client(c);
}

xcb_atom_t intern(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
      nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

// A new connection to GLUT's display (that of the current GL context),
// with the atoms of like when given, else its own.
Client* connect(const Client* like) {
  Display* glut = glXGetCurrentDisplay();
  if (!glut) return nullptr;
  int screen_number = 0;
  xcb_connection_t* connection = xcb_connect(DisplayString(glut), &screen_number);
  if (xcb_connection_has_error(connection)) {
    xcb_disconnect(connection);
    return nullptr;
  }
  const xcb_setup_t* setup = xcb_get_setup(connection);
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
  for (int i = 0; i < screen_number && screens.rem > 1; ++i) xcb_screen_next(&screens);
  Client* made = new Client;
  Client& c = *made;
  c.connection = connection;
  c.root = screens.data->root;
  c.id_mask = setup->resource_id_mask;
  c.id_base = setup->resource_id_base;
  if (const GLXDrawable drawable = glXGetCurrentDrawable())
    c.glut_id_base = static_cast<uint32_t>(drawable) & ~c.id_mask;
  if (like) {
    c.glut_id_base = like->glut_id_base;
    c.clipboard = like->clipboard;
    c.utf8 = like->utf8;
    c.text = like->text;
    c.targets = like->targets;
    c.incr = like->incr;
    std::copy(std::begin(like->properties), std::end(like->properties), c.properties);
    return made;
  }
  c.clipboard = intern(connection, "CLIPBOARD");
  c.utf8 = intern(connection, "UTF8_STRING");
  c.text = intern(connection, "TEXT");
  c.targets = intern(connection, "TARGETS");
  c.incr = intern(connection, "INCR");
  for (int i = 0; i < kRequestProperties; ++i) {
    const std::string name = "GLUI_SELECTION_" + std::to_string(i);
    c.properties[i] = intern(connection, name.c_str());
  }
  return made;
}

// The connection, opened on first use; GLUT's connection (current in a
// panel frame or input callback) says which display, and its current
// window whose ids are GLUT's. A broken one is opened again on the next use.
Client* client() {
  if (current && xcb_connection_has_error(current->connection)) disconnect();
  if (!current) current = connect(nullptr);
  return current;
}

// Its own window is what this client listens to, apart from the requestors
// of long transfers: its destruction by another program, and the pieces of
// a long answer written to it. Set once here: nothing changes it after.
void make_window(Client& c) {
  if (c.window) return;
  c.window = xcb_generate_id(c.connection);
  const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(c.connection, XCB_COPY_FROM_PARENT, c.window, c.root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
}

// Whether this program made window, on this connection or on GLUT's.
bool own_window(const Client& c, xcb_window_t window) {
  const uint32_t base = window & ~c.id_mask;
  return base == c.id_base || (c.glut_id_base != 0 && base == c.glut_id_base);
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
std::string latin1_to_utf8(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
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

// Only other programs' windows: those of this program are never requestors.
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
  // Watched before the answer goes out, so the first deletion is seen.
  watch_properties(c, request.requestor, true);
  const uint32_t size = static_cast<uint32_t>(std::min<std::size_t>(c.offered->size(), UINT32_MAX));
  xcb_change_property(c.connection, XCB_PROP_MODE_REPLACE, request.requestor, property, c.incr, 32,
                      1, &size);
  c.transfers.push_back(
      Transfer{request.requestor, property, request.target, c.offered, 0, false, Clock::now(),
               Clock::now()});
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
  // Only another program names this program's window: the answer would
  // come back here, or write into a window of the viewer's.
  if (own_window(c, request.requestor)) return;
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
    if (c.offered->size() <= kMaxBytes) {
      xcb_change_property(c.connection, XCB_PROP_MODE_REPLACE, request.requestor, property,
                          request.target, 8, static_cast<uint32_t>(c.offered->size()),
                          c.offered->data());
      send_notify(c, request, property);
    } else if (c.transfers.size() < kMaxTransfers) {
      start_transfer(c, request, property);
      send_notify(c, request, property);
    } else {
      // Refused, so that every transfer started goes on to its end.
      send_notify(c, request, XCB_ATOM_NONE);
    }
  } else {
    send_notify(c, request, XCB_ATOM_NONE);
  }
}

// Asks the paste's owner for target, into the next property.
void ask(Client& c, Paste& p, xcb_atom_t target) {
  p.stage = Paste::kAsked;
  p.target = target;
  p.property = c.properties[c.requests++ % kRequestProperties];
  xcb_delete_property(c.connection, c.window, p.property);
  xcb_convert_selection(c.connection, c.window, p.selection, target, p.property,
                        XCB_CURRENT_TIME);
  xcb_flush(c.connection);
}

// Reads the paste's property and deletes it; the reply is taken by advance.
void read_property(Client& c, Paste& p, Paste::Stage stage) {
  p.stage = stage;
  p.piece_written = false;
  p.sequence = xcb_get_property(c.connection, 1, c.window, p.property,
                                XCB_GET_PROPERTY_TYPE_ANY, 0, kMaxBytes / 4)
                   .sequence;
  p.reply_due = true;
  xcb_flush(c.connection);
}

// The paste, taken out of the client once it has its result; a read not
// answered yet is let go.
std::unique_ptr<Paste> finish(Client& c) {
  std::unique_ptr<Paste> p = std::move(c.paste);
  if (p->reply_due) xcb_discard_reply(c.connection, p->sequence);
  return p;
}

// Handles one event of the connection.
void handle(Client& c, const xcb_generic_event_t& e) {
  Paste* p = c.paste.get();
  switch (e.response_type & 0x7f) {
    case XCB_SELECTION_REQUEST:
      answer(c, reinterpret_cast<const xcb_selection_request_event_t&>(e));
      return;
    case XCB_SELECTION_CLEAR: {
      const auto& clear = reinterpret_cast<const xcb_selection_clear_event_t&>(e);
      if (clear.selection == c.clipboard && clear.owner == c.window) c.owner = false;
      return;
    }
    case XCB_SELECTION_NOTIFY: {
      // Answers to other requests, late ones included, and ones sent by
      // anybody to this window unasked name another property or another
      // selection or target: dropped.
      const auto& notify = reinterpret_cast<const xcb_selection_notify_event_t&>(e);
      if (!p || p->stage != Paste::kAsked || p->result != Paste::kWaiting ||
          notify.requestor != c.window || notify.selection != p->selection ||
          notify.target != p->target ||
          (notify.property != p->property && notify.property != XCB_ATOM_NONE))
        return;
      if (notify.property != XCB_ATOM_NONE) {
        read_property(c, *p, Paste::kReading);
      } else if (p->target == c.utf8 && Clock::now() < p->deadline) {
        // Refused this target. No request once the wait is over: its
        // answer could only come late.
        ask(c, *p, XCB_ATOM_STRING);
      } else {
        p->result = Paste::kFailed;
      }
      return;
    }
    case XCB_PROPERTY_NOTIFY: {
      const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(e);
      if (change.state == XCB_PROPERTY_DELETE) {
        continue_transfer(c, change);
      } else if (p && p->stage != Paste::kAsked && change.window == c.window &&
                 change.atom == p->property) {
        p->piece_written = true;
      }
      return;
    }
    case XCB_DESTROY_NOTIFY:
      // The server gave up the window's selections with it.
      if (reinterpret_cast<const xcb_destroy_notify_event_t&>(e).window == c.window) {
        c.window = 0;
        c.owner = false;
        if (p) p->result = Paste::kFailed;
      }
      return;
    default:  // errors: requests that named other programs' windows, gone since
      return;
  }
}

// Handles at most kEventsPerServe events, reading the connection at most
// once for each, and stops early at the deadline. Returns true when it
// stopped with events possibly left.
bool handle_events(Client& c, Clock::time_point deadline, bool read) {
  const auto left = [&]() {
    if (read && !c.behind) {
      c.behind = true;
      c.behind_since = Clock::now();
    }
    return true;
  };
  for (int i = 0; i < kEventsPerServe; ++i) {
    if (i % 64 == 63 && Clock::now() >= deadline) return left();
    xcb_generic_event_t* e =
        read ? xcb_poll_for_event(c.connection) : xcb_poll_for_queued_event(c.connection);
    if (!e) {
      if (read && i < kQuietEvents) c.behind = false;
      return false;
    }
    handle(c, *e);
    std::free(e);
  }
  return left();
}

// A read of the paste's property came back.
void take(Client& c, Paste& p, const xcb_get_property_reply_t& reply) {
  const char* bytes = static_cast<const char*>(xcb_get_property_value(&reply));
  const auto n = static_cast<std::size_t>(xcb_get_property_value_length(&reply));
  if (p.stage == Paste::kReading && reply.type == c.incr) {
    // In pieces: the owner gives a lower bound of the text's size.
    uint32_t size = 0;
    if (reply.format == 32 && n >= sizeof size) std::memcpy(&size, bytes, sizeof size);
    p.stage = Paste::kPieces;
    if (reply.format != 32 || n < sizeof size || size > kMaxBytes) p.result = Paste::kFailed;
    return;
  }
  const bool is_text = (reply.type == c.utf8 || reply.type == XCB_ATOM_STRING ||
                        reply.type == c.text) &&
                       reply.format == 8;
  if (!is_text || reply.bytes_after != 0 || p.text.size() + n > kMaxBytes) {
    p.result = Paste::kFailed;
    return;
  }
  if (p.stage == Paste::kReadingPiece) {
    p.stage = Paste::kPieces;
    if (p.type == XCB_ATOM_NONE) p.type = reply.type;
    if (n > 0) {
      p.text.append(bytes, n);
      return;
    }
  } else {
    p.type = reply.type;
    p.text.assign(bytes, n);
  }
  if (p.type == XCB_ATOM_STRING) p.text = latin1_to_utf8(p.text);
  // Every control byte goes here, as the fields drop them when typed: a NUL
  // would end the text for ImGui, and newer ImGui turns tabs and line ends
  // into spaces of its own.
  p.text.erase(std::remove_if(p.text.begin(), p.text.end(),
                              [](char ch) { return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f; }),
               p.text.end());
  p.result = Paste::kDone;
}

// Takes the paste on as far as what has come allows, without waiting.
void advance(Client& c) {
  Paste& p = *c.paste;
  while (p.result == Paste::kWaiting) {
    if (xcb_connection_has_error(c.connection) || Clock::now() >= p.deadline) {
      p.result = Paste::kFailed;
      return;
    }
    if (p.stage == Paste::kPieces) {
      if (!p.piece_written) return;
      read_property(c, p, Paste::kReadingPiece);
    }
    if (p.stage == Paste::kAsked) return;
    void* reply = nullptr;
    xcb_generic_error_t* error = nullptr;
    if (!xcb_poll_for_reply(c.connection, p.sequence, &reply, &error)) return;
    p.reply_due = false;
    std::free(error);
    if (reply) {
      take(c, p, *static_cast<const xcb_get_property_reply_t*>(reply));
    } else {
      p.result = Paste::kFailed;
    }
    std::free(reply);
  }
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
    handle_events(c, deadline, false);
    if (xcb_connection_has_error(c.connection) || ms_left(deadline) == 0) {
      xcb_discard_reply(c.connection, sequence);
      return nullptr;
    }
    wait_readable(c, deadline);
  }
}

// A connection behind a flood (for at least behind_for) would have every
// answer wait behind the backlog, which grows as long as the flood lasts
// and takes seconds to read after it: a new one takes over, and the server
// drops the backlog with the old one, while it is still small. The
// CLIPBOARD stays this program's if the old window still owned it. Not
// while a paste waits: its answer comes to the old one.
Client* catch_up(Clock::duration behind_for, Clock::time_point deadline) {
  Client* old = current;
  if (!old->behind || Clock::now() - old->behind_since < behind_for || old->paste) return old;
  Client* c = connect(old);
  if (!c) return old;
  current = c;
  if (old->owner) {
    xcb_get_selection_owner_reply_t* reply = wait_reply<xcb_get_selection_owner_reply_t>(
        *c, xcb_get_selection_owner(c->connection, c->clipboard).sequence, deadline);
    if (reply && reply->owner == old->window) {
      make_window(*c);
      c->offered = old->offered;
      xcb_set_selection_owner(c->connection, c->window, c->clipboard, XCB_CURRENT_TIME);
      c->owner = true;
      xcb_flush(c->connection);
    }
    std::free(reply);
  }
  close_client(old);
  return c;
}

}  // namespace

Answer request(Which which, std::string* text, Later later) {
  Client* c = client();
  if (!c) return kNone;
  if (c->paste) return kBusy;
  const Clock::time_point now = Clock::now();
  handle_events(*c, now + kServeBudget, true);  // what came before
  c = catch_up(Clock::duration::zero(), now + std::chrono::milliseconds(kQuickMs));
  make_window(*c);
  const xcb_atom_t selection = which == kPrimary ? xcb_atom_t{XCB_ATOM_PRIMARY} : c->clipboard;
  // A SelectionClear that came before was handled just now.
  if (selection == c->clipboard && c->owner) {
    *text = *c->offered;
    return kText;
  }
  c->paste = std::make_unique<Paste>();
  c->paste->selection = selection;
  c->paste->deadline = now + std::chrono::milliseconds(kWaitMs);
  ask(*c, *c->paste, c->utf8);
  const Clock::time_point quick = now + std::chrono::milliseconds(kQuickMs);
  for (;;) {
    const bool more = handle_events(*c, quick, true);
    advance(*c);
    if (c->paste->result != Paste::kWaiting) break;
    if (Clock::now() >= quick) {
      c->paste->later = std::move(later);
      return kLater;
    }
    if (more) continue;
    // Reading a reply may have queued events as well.
    if (xcb_generic_event_t* e = xcb_poll_for_queued_event(c->connection)) {
      handle(*c, *e);
      std::free(e);
      continue;
    }
    wait_readable(*c, quick);
  }
  const std::unique_ptr<Paste> paste = finish(*c);
  if (paste->result != Paste::kDone) return kNone;
  *text = std::move(paste->text);
  return kText;
}

bool fetch(Which which, std::string* text) {
  bool answered = false;
  bool got = false;
  switch (request(which, text, [&](const std::string* arrived) {
    answered = true;
    got = arrived != nullptr;
    if (got) *text = *arrived;
  })) {
    case kText:
      return true;
    case kLater:
      break;
    default:
      return false;
  }
  // serve() ends the paste by its deadline, or the connection with it.
  while (!answered && current) {
    wait_readable(*current, Clock::now() + std::chrono::milliseconds(1));
    serve();
  }
  return got;
}

void offer(const std::string& text) {
  Client* c = client();
  if (!c) return;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kWaitMs);
  handle_events(*c, Clock::now() + kServeBudget, true);
  c = catch_up(Clock::duration::zero(), deadline);
  make_window(*c);
  c->offered = std::make_shared<const std::string>(text);
  xcb_set_selection_owner(c->connection, c->window, c->clipboard, XCB_CURRENT_TIME);
  xcb_get_selection_owner_reply_t* reply = wait_reply<xcb_get_selection_owner_reply_t>(
      *c, xcb_get_selection_owner(c->connection, c->clipboard).sequence, deadline);
  c->owner = reply && reply->owner == c->window;
  std::free(reply);
}

bool offering() { return current && current->owner; }

bool waiting() { return current && current->paste; }

void serve() {
  if (!current) return;  // nothing to serve before the first use
  if (xcb_connection_has_error(current->connection)) {
    disconnect();
    return;
  }
  handle_events(*current, Clock::now() + kServeBudget, true);
  Client& c = *catch_up(kBehindFor, Clock::now() + std::chrono::milliseconds(kQuickMs));
  const Clock::time_point now = Clock::now();
  for (std::size_t i = c.transfers.size(); i-- > 0;) {
    if (now - c.transfers[i].last > kTransferIdle ||
        now - c.transfers[i].started > kTransferLifetime)
      end_transfer(c, i);
  }
  std::unique_ptr<Paste> paste;
  if (c.paste) {
    advance(c);
    if (c.paste->result != Paste::kWaiting) paste = finish(c);
  }
  xcb_flush(c.connection);
  // Last: it may ask again.
  if (paste && paste->later) paste->later(paste->result == Paste::kDone ? &paste->text : nullptr);
}

}  // namespace selection
