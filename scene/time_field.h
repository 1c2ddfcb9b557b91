// The time as the viewer's Time field holds it, shared with the picture
// command, which has no field.
#pragma once

// The Time field's limits, and the time each frame drawn while playing adds.
inline constexpr float kTimeMin = -1000.0f;
inline constexpr float kTimeMax = 1000.0f;
inline constexpr double kTimeStep = 0.1;

// The value the Time field holds once given time: clamped to its limits, in
// single precision.
double TimeFieldValue(double time);
