// The console never holds up the window: the program's lines wait in memory
// while the reader does not take them (a terminal stopped with Ctrl+S, a
// pager that stops reading) and go out between frames, in order and byte
// for byte. On POSIX systems single-threaded: the console's file is written
// without blocking through an open file description of this program's own,
// so the terminal or pipe it shares with the shell keeps its flags. On
// Windows a thread of the writer's own makes the blocking writes.
#pragma once

#include <cstddef>

namespace console {

// Unread output kept. A line that would pass it is dropped; once there is
// room again, one line says how many were dropped, then lines go on.
inline constexpr std::size_t kMaxPendingBytes = 4 << 20;

// Makes the writer the destination of console::Line. Call before the
// first line.
void Open();
// Writes what waits as far as the reader takes it now; true when nothing
// waits any more (written, or the reader is gone).
bool WriteSome();
// At the program's end the lines that wait get this long, counted from the
// first WriteAll, for the reader to take them; a reader stopped for longer
// loses them, so a console never keeps the program from ending.
inline constexpr int kFinishMs = 10000;

// Writes everything that waits, waiting for the reader up to kFinishMs;
// for the ends of the program.
void WriteAll();

}  // namespace console
