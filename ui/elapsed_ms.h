// Time between two readings of GLUT's millisecond counter. The counter is
// an int that passes INT_MAX after 24.8 days of running; the difference
// taken in unsigned stays right across that wrap.
#pragma once

inline unsigned elapsed_ms(int now, int then) {
  return static_cast<unsigned>(now) - static_cast<unsigned>(then);
}
