// The X selections, for pasting text from other programs and copying it
// out to them. A small XCB client of its own connection (opened on first
// use, on GLUT's display) does the selection protocol, so GLUT's event
// loop is not involved. Other programs on the display may be hostile: no
// call waits past kWaitMs, and none handles more than a bounded number of
// their events.
#pragma once

#include <string>

namespace x_selection {

enum Which { kClipboard, kPrimary };

// Waiting for an owner's answer ends after this; nothing is pasted then.
inline constexpr int kWaitMs = 500;
// Longer texts are not taken (they would need the protocol's incremental
// transfer from the owner). Offered texts may be longer: they go out in
// pieces of this size.
inline constexpr std::size_t kMaxBytes = 64 * 1024;
// The most events of other programs one call handles (serve() also stops
// after a few milliseconds); the rest wait for the next call.
inline constexpr int kEventsPerServe = 4096;

// The selection's text in UTF-8, or false when nobody owns it, the owner
// does not answer in time, answers with no text type (UTF8_STRING, STRING,
// TEXT) or the text is too long.
bool fetch(Which which, std::string* text);

// Makes this program the CLIPBOARD's owner with text; serve() answers the
// requests of other programs for it from then on.
void offer(const std::string& text);
// Whether offer's text is still the CLIPBOARD (no one else took it).
bool offering();
// Handles what other programs sent since the last call: answers requests,
// goes on with long transfers, drops stray answers. Never waits. Call it
// often (between frames) whether or not this program owns anything.
void serve();

}  // namespace x_selection
