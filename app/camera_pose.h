// The camera's start-up pose.
#pragma once

#include "view/model_view.h"

// Degrees of the start-up pose.
inline constexpr double kStartSpin = 30.0;
inline constexpr double kStartTilt = -60.0;
inline constexpr double kStartFovy = 20.0;  // kept for perspective

// Turntable, orthographic, tilt kStartTilt, spin kStartSpin, zoom 1, aspect
// 1 until the first reshape, fitted to the cube -1..1 on every axis.
void PoseCamera(CModelView& camera);
