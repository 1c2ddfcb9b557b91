// The page's way in for a link's expression: it has checked the text
// (UTF-8, no control bytes, within what the field takes) and hands it
// over once the viewer runs; the panel takes it as typed.
#include <emscripten.h>

#include <GL/freeglut.h>

#include <string>

#include "app/globals.h"
#include "ui/glui_entry_web.h"
#include "ui/selection.h"

namespace {

std::string linkText;

// The click goes to the field's box, which the panel's first frame
// measures: until it is drawn, the text waits.
void EnterOnceDrawn(int) {
  if (glui->strip_height() == 0) {
    glutTimerFunc(10, EnterOnceDrawn, 0);
    return;
  }
  WebEntry::type_into(*glui, *editExp, linkText);
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void tv_web_enter_expression(const char* text) {
  if (!glui || !editExp || !text) return;
  linkText = text;
  EnterOnceDrawn(0);
}

// What the Expression field holds now, for the page's link.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tv_web_expression() {
  return editExp ? editExp->get_text() : "";
}

// The longest text the field takes from outside (as from a paste).
extern "C" EMSCRIPTEN_KEEPALIVE int tv_web_text_limit() { return static_cast<int>(selection::kMaxBytes); }
