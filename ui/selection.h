// The system's selections, for pasting text from other programs and
// copying it out to them. Under X a small XCB client of its own connection
// (opened on first use, on GLUT's display) does the selection protocol, so
// GLUT's event loop is not involved; other programs on the display may be
// hostile: no call waits past kWaitMs, a paste holds up its frame for
// kQuickMs at most and goes on between frames, and no call handles more
// than a bounded number of their events. A connection left behind by a
// flood is replaced by a new one, so that answers do not wait behind it. On Windows the clipboard answers
// at once (kText or kNone) and there is no PRIMARY: nothing to paste there.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace selection {

enum Which { kClipboard, kPrimary };

// Waiting for an owner's answer, pieces included, ends after this; nothing
// is pasted then.
inline constexpr int kWaitMs = 500;
// A paste waits this long in the call that asks, so that a prompt owner's
// text goes in before the keys typed after it; a slower answer is taken
// between frames.
inline constexpr int kQuickMs = 20;
// Longer texts (in UTF-8) are not taken, whether they come in one property
// or in pieces. Offered texts may be longer: under X they go out in pieces
// of this size.
inline constexpr std::size_t kMaxBytes = 64 * 1024;
// The most events of other programs one call handles (serve() also stops
// after a few milliseconds); the rest wait for the next call.
inline constexpr int kEventsPerServe = 4096;

enum Answer {
  kText,   // the text is here
  kNone,   // nothing to paste: no owner, no answer in time, no text type
           // (UTF8_STRING, STRING, TEXT), or too long
  kLater,  // the answer comes after the call: serve() hands it to later
  kBusy,   // an earlier request still waits; nothing was asked
};

// nullptr when there is nothing to paste (kNone above).
using Later = std::function<void(const std::string* text)>;

// Asks for the selection's text in UTF-8, control bytes left out, NUL
// too (the text goes on as a C string, which the first NUL would end). On
// kText, text is set; on kLater, a serve() within kWaitMs calls later
// once; later is never called for the other answers.
Answer request(Which which, std::string* text, Later later);
// The same, waiting for the answer (kWaitMs at most), for a caller outside
// the window's frames: true with text set, or false.
bool fetch(Which which, std::string* text);

// Whether a paste's answer is awaited: serve() takes it on piece by piece.
bool waiting();

// Makes this program the CLIPBOARD's owner with text; serve() answers the
// requests of other programs for it from then on.
void offer(const std::string& text);
// Whether offer's text is still the CLIPBOARD (no one else took it).
bool offering();
// Handles what other programs sent since the last call: answers requests,
// goes on with long transfers and with a paste that waits, drops stray
// answers. Waits only when it replaces a connection behind a flood while
// owning the CLIPBOARD, kQuickMs at most. Call it often (between frames)
// whether or not this program owns anything.
void serve();

}  // namespace selection
