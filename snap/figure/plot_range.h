// Ranges of real values the picture command is given: x and y's (the
// mesh's -1..1 stand for them), the heights' and the colours'.
#pragma once

// low..high, low < high; -1..1 unless given.
struct PlotRange {
  double low = -1.0;
  double high = 1.0;
  // The viewer's own -1..1, which changes nothing.
  bool IsViewers() const { return low == -1.0 && high == 1.0; }
  // The real value at u of the mesh's -1..1; u itself for the viewer's.
  double At(double u) const { return IsViewers() ? u : low + (u + 1.0) * 0.5 * (high - low); }
};

// --zrange and --crange: the viewer's, one given, or the finite values'
// least and greatest over every frame the command draws.
enum class RangeMode { kViewers, kGiven, kAuto };
struct ValueRange {
  RangeMode mode = RangeMode::kViewers;
  PlotRange range;
};
