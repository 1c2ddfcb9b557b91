// The one way the viewer ends on the user's word (a quit key or the
// window's close button).
#pragma once

// Deletes the element array set, then the node array set (their trace
// lines come in that order) and exits with status 0.
[[noreturn]] void Quit();
