#include "app/quit.h"

#include <emscripten.h>

#include "web/glut_web.h"

namespace {

EM_JS(void, page_viewer_ended, (), {
  if (Module['viewerEnded']) Module['viewerEnded']();
});

}  // namespace

// The lines are on the page already; the frame loop and the event
// handlers stop, and the page says the viewer has ended.
void FinishConsole(Display*) {
  web_glut::Stop();
  page_viewer_ended();
}

Display* CurrentDisplay() { return nullptr; }
