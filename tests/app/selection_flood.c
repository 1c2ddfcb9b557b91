/* Floods a selection client as a hostile program would, as fast as the X
 * server takes it, for a number of seconds:
 *   selection_flood notify WINDOW_ID SECONDS
 *     unasked SelectionNotify events sent to WINDOW_ID (decimal or 0x hex);
 *   selection_flood request SECONDS
 *     ConvertSelection requests for the CLIPBOARD, so its owner gets a
 *     SelectionRequest for each. */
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

int main(int argc, char** argv) {
  const int notify = argc == 4 && strcmp(argv[1], "notify") == 0;
  if (!notify && !(argc == 3 && strcmp(argv[1], "request") == 0)) {
    fprintf(stderr, "usage: %s notify WINDOW_ID SECONDS | request SECONDS\n", argv[0]);
    return 2;
  }
  xcb_connection_t* c = xcb_connect(NULL, NULL);
  if (xcb_connection_has_error(c)) {
    fprintf(stderr, "%s: cannot open the display\n", argv[0]);
    return 1;
  }
  const double seconds = atof(argv[argc - 1]);
  const xcb_atom_t clipboard = atom(c, "CLIPBOARD");
  const xcb_atom_t utf8 = atom(c, "UTF8_STRING");
  const xcb_atom_t property = atom(c, "FLOOD");
  xcb_window_t window = 0;
  if (notify) {
    window = (xcb_window_t)strtoul(argv[2], NULL, 0);
  } else {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, NULL);
  }
  unsigned long sent = 0;
  const double end = now() + seconds;
  while (now() < end) {
    for (int i = 0; i < 1000; ++i, ++sent) {
      if (notify) {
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
