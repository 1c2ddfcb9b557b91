// GLUT's event loop reads its connection until nothing is left before it
// draws, so a program sending events faster than they are handled would
// stop the drawing and fill memory with queued events. bound() limits, on
// the connection of the window current when it is called, how long one
// pass of the loop handles events (the rest wait for the next pass, in
// order) and how many events wait in the queue: past that, the ones a
// flood is made of are dropped as they are read. Input that a person or a
// test driver gives stays far below both. Not bounded: Xlib's own reading,
// which goes on while the socket has more, so a flood faster than this
// program can read (and drop) still holds the loop in that read.
#pragma once

namespace glut_events {

// How long one pass of GLUT's loop goes on handling events.
inline constexpr int kPassMs = 10;
// Queued events past which input, exposures and messages other programs
// send are dropped; the server's own input waits for four times as many;
// the release of a key or button whose press went in is kept.
inline constexpr int kMaxQueued = 4096;

// Call once, with a GLUT window current. Nothing to do on Windows and the web.
void bound();

}  // namespace glut_events
