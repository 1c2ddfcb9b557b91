// The browser's clipboard. A paste's text comes with the page's paste
// event, which follows the Ctrl+V key: request answers kLater and serve()
// hands the text on once the event has brought it (or nothing after
// kWaitMs). Copied text goes to the page, which writes it to the
// clipboard. There is no PRIMARY selection in a page.
#include <emscripten.h>

#include <string>

#include "ui/selection.h"

namespace {

struct Waiting {
  bool active = false;
  double since = 0.0;
  selection::Later later;
};
Waiting waiting_paste;
bool arrived = false;
double arrived_at = 0.0;
std::string arrived_text;
bool too_long = false;
std::string offered;

EM_JS(void, page_copy, (const char* text), {
  if (Module['copyText']) Module['copyText'](UTF8ToString(text));
});

// As every text pasted here: control bytes (NUL among them) left out.
std::string without_controls(const char* text) {
  std::string out;
  for (const char* c = text; *c; ++c) {
    const unsigned char b = static_cast<unsigned char>(*c);
    if (b >= 0x20 && b != 0x7f) out += *c;
  }
  return out;
}

}  // namespace

// The page's paste event: UTF-8 text of so many bytes, or nullptr when it
// held none. The event comes right after its key, usually before the panel
// frame that asks for the text: it is kept for a request within kWaitMs.
extern "C" EMSCRIPTEN_KEEPALIVE void tv_web_pasted(const char* text, int bytes) {
  arrived = true;
  arrived_at = emscripten_get_now();
  too_long = !text || bytes < 0 || static_cast<std::size_t>(bytes) > selection::kMaxBytes;
  arrived_text = too_long ? std::string() : without_controls(text);
}

namespace selection {

Answer request(Which which, std::string* text, Later later) {
  if (which != kClipboard) return kNone;
  if (waiting_paste.active) return kBusy;
  const double now = emscripten_get_now();
  if (arrived && now - arrived_at <= kWaitMs) {
    arrived = false;
    if (too_long) return kNone;
    *text = arrived_text;
    return kText;
  }
  arrived = false;
  waiting_paste.active = true;
  waiting_paste.since = now;
  waiting_paste.later = std::move(later);
  return kLater;
}

bool fetch(Which, std::string*) { return false; }  // the page's paste event needs its key

bool waiting() { return waiting_paste.active; }

void offer(const std::string& text) {
  offered = text;
  page_copy(offered.c_str());
}

bool offering() { return !offered.empty(); }

void serve() {
  if (!waiting_paste.active) return;
  const bool late = emscripten_get_now() - waiting_paste.since > kWaitMs;
  if (!arrived && !late) return;
  waiting_paste.active = false;
  const Later later = std::move(waiting_paste.later);
  const bool got = arrived && !too_long;
  arrived = false;
  if (later) later(got ? &arrived_text : nullptr);
}

}  // namespace selection
