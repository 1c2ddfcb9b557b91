/* Floods a selection client as a hostile program would, as fast as the X
 * server takes it, for a number of seconds:
 *   selection_flood notify WINDOW_ID SECONDS
 *     unasked SelectionNotify events sent to WINDOW_ID (decimal or 0x hex);
 *   selection_flood request SECONDS
 *     ConvertSelection requests for the CLIPBOARD, so its owner gets a
 *     SelectionRequest for each;
 *   selection_flood window WINDOW_ID KIND SECONDS [PER_SECOND]
 *     input and window events sent to WINDOW_ID (at most PER_SECOND of
 *     them each second when given) as if the server had
 *     made them, so that its maker (GLUT) takes them: KIND is key (presses
 *     and releases of the x key), button (left presses and releases at
 *     2, 2), motion, expose, client (a ClientMessage of a type nobody
 *     knows) or mixed (all of these in turn). */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <xcb/xcb.h>

static double now(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec + ts.tv_nsec / 1e9;
}

static xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, (uint16_t)strlen(name), name), NULL);
  xcb_atom_t a = r ? r->atom : XCB_ATOM_NONE;
  free(r);
  return a;
}

/* The keycode that gives keysym (0 when none does). */
static xcb_keycode_t keycode_of(xcb_connection_t* c, xcb_keysym_t keysym) {
  const xcb_setup_t* setup = xcb_get_setup(c);
  const int count = setup->max_keycode - setup->min_keycode + 1;
  xcb_get_keyboard_mapping_reply_t* r = xcb_get_keyboard_mapping_reply(
      c, xcb_get_keyboard_mapping(c, setup->min_keycode, (uint8_t)count), NULL);
  xcb_keycode_t found = 0;
  if (r) {
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(r);
    for (int i = 0; i < count * r->keysyms_per_keycode && !found; ++i)
      if (syms[i] == keysym) found = (xcb_keycode_t)(setup->min_keycode + i / r->keysyms_per_keycode);
  }
  free(r);
  return found;
}

enum Kind { kKey, kButton, kMotion, kExpose, kClient, kKinds, kMixed = kKinds };

/* The n-th event of kind for window, in the 32 bytes it goes out as. */
static void window_event(enum Kind kind, unsigned long n, xcb_window_t window, xcb_window_t root,
                         xcb_keycode_t key, xcb_atom_t type, char bytes[32]) {
  memset(bytes, 0, 32);
  if (kind == kMixed) kind = (enum Kind)(n % kKinds);
  if (kind == kExpose) {
    xcb_expose_event_t* e = (xcb_expose_event_t*)bytes;
    e->response_type = XCB_EXPOSE;
    e->window = window;
    e->width = e->height = 10;
  } else if (kind == kClient) {
    xcb_client_message_event_t* e = (xcb_client_message_event_t*)bytes;
    e->response_type = XCB_CLIENT_MESSAGE;
    e->format = 32;
    e->window = window;
    e->type = type;
    e->data.data32[1] = (uint32_t)n; /* data32[0] None: no protocol message */
  } else {
    /* Key, button and motion events share this layout. */
    xcb_button_press_event_t* e = (xcb_button_press_event_t*)bytes;
    const int press = n % 2 == 0;
    if (kind == kKey) {
      e->response_type = press ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
      e->detail = key;
    } else if (kind == kButton) {
      e->response_type = press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE;
      e->detail = 1;
      e->state = press ? 0 : XCB_BUTTON_MASK_1;
    } else {
      e->response_type = XCB_MOTION_NOTIFY;
    }
    e->root = root;
    e->event = window;
    e->same_screen = 1;
    e->event_x = (int16_t)(2 + (kind == kMotion ? n % 8 : 0));
    e->event_y = 2;
  }
}

int main(int argc, char** argv) {
  static const char* const kinds[] = {"key", "button", "motion", "expose", "client", "mixed"};
  const int notify = argc == 4 && strcmp(argv[1], "notify") == 0;
  const int to_window = (argc == 5 || argc == 6) && strcmp(argv[1], "window") == 0;
  int kind = 0;
  while (to_window && kind <= kMixed && strcmp(argv[3], kinds[kind]) != 0) ++kind;
  if (!notify && !(to_window && kind <= kMixed) &&
      !(argc == 3 && strcmp(argv[1], "request") == 0)) {
    fprintf(stderr,
            "usage: %s notify WINDOW_ID SECONDS | request SECONDS |\n"
            "  window WINDOW_ID key|button|motion|expose|client|mixed SECONDS [PER_SECOND]\n",
            argv[0]);
    return 2;
  }
  xcb_connection_t* c = xcb_connect(NULL, NULL);
  if (xcb_connection_has_error(c)) {
    fprintf(stderr, "%s: cannot open the display\n", argv[0]);
    return 1;
  }
  const double seconds = atof(argv[to_window ? 4 : argc - 1]);
  const double per_second = to_window && argc == 6 ? atof(argv[5]) : 0;
  const xcb_atom_t clipboard = atom(c, "CLIPBOARD");
  const xcb_atom_t utf8 = atom(c, "UTF8_STRING");
  const xcb_atom_t property = atom(c, "FLOOD");
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const xcb_keycode_t key = to_window ? keycode_of(c, 'x') : 0;
  xcb_window_t window = 0;
  if (notify || to_window) {
    window = (xcb_window_t)strtoul(argv[2], NULL, 0);
  } else {
    window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, NULL);
  }
  unsigned long sent = 0;
  const double begin = now(), end = begin + seconds;
  while (now() < end) {
    /* Paced: the next thousand wait for their time. */
    const double due = per_second > 0 ? begin + sent / per_second : 0;
    if (due > now()) {
      const double wait = due - now();
      struct timespec ts = {(time_t)wait, (long)((wait - (time_t)wait) * 1e9)};
      nanosleep(&ts, NULL);
    }
    for (int i = 0; i < 1000; ++i, ++sent) {
      if (to_window) {
        char e[32];
        window_event((enum Kind)kind, sent, window, screen->root, key, property, e);
        xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, e);
      } else if (notify) {
        xcb_selection_notify_event_t e;
        memset(&e, 0, sizeof e);
        e.response_type = XCB_SELECTION_NOTIFY;
        e.requestor = window;
        e.selection = clipboard;
        e.target = utf8;
        e.property = property;
        xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, (const char*)&e);
      } else {
        xcb_convert_selection(c, window, clipboard, utf8, property, XCB_CURRENT_TIME);
      }
    }
    /* A round trip now and then keeps the flood at the server's pace and
     * the answers to this program drained. */
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), NULL));
    xcb_generic_event_t* e;
    while ((e = xcb_poll_for_event(c))) free(e);
    if (xcb_connection_has_error(c)) break;
  }
  printf("%lu\n", sent);
  xcb_disconnect(c);
  return 0;
}
