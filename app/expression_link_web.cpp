// The page's way in for a link's expression: it has checked the text
// (UTF-8, no control bytes, within what the field takes) and hands it
// over once the viewer runs; the panel takes it as typed.
#include <emscripten.h>

#include "app/globals.h"
#include "ui/glui_entry_web.h"
#include "ui/selection.h"

extern "C" EMSCRIPTEN_KEEPALIVE void tv_web_enter_expression(const char* text) {
  if (glui && editExp && text) WebEntry::type_into(*glui, *editExp, text);
}

// What the Expression field holds now, for the page's link.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tv_web_expression() {
  return editExp ? editExp->get_text() : "";
}

// The longest text the field takes from outside (as from a paste).
extern "C" EMSCRIPTEN_KEEPALIVE int tv_web_text_limit() { return static_cast<int>(selection::kMaxBytes); }
