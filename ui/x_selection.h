// The X selections, for pasting text from other programs and copying it
// out to them. A small Xlib client of its own connection (opened on first
// use, on GLUT's display) does the selection protocol, so GLUT's event
// loop is not involved; only the UTF8_STRING and STRING targets are
// spoken.
#pragma once

#include <string>

namespace x_selection {

enum Which { kClipboard, kPrimary };

// Waiting for an owner's answer ends after this; nothing is pasted then.
inline constexpr int kWaitMs = 500;
// Longer texts are neither taken nor offered (they would need the
// protocol's incremental transfer).
inline constexpr std::size_t kMaxBytes = 64 * 1024;

// The selection's text in UTF-8, or false when nobody owns it, the owner
// does not answer in time or the text is too long.
bool fetch(Which which, std::string* text);

// Makes this program the CLIPBOARD's owner with text; serve() answers the
// requests of other programs for it from then on.
void offer(const std::string& text);
// Whether offer's text is still the CLIPBOARD (no one else took it).
bool offering();
// Answers what other programs asked since the last call; never waits.
void serve();

}  // namespace x_selection
