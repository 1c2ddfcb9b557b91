// The colour ramp of the surface's values.
#pragma once

// The ramp colour of value between min and max: min blue, a quarter up
// cyan, the middle green, three quarters yellow, max red. Values outside
// the range are not clamped.
void ValueColor(float rgb[3], double value, float max, float min);
