// The camera's start-up pose.
#pragma once

#include "view/model_view.h"

// Turntable, orthographic (20 degrees kept for perspective), tilt -60,
// spin 30, zoom 1, aspect 1 until the first reshape, fitted to the cube
// -1..1 on every axis.
void PoseCamera(CModelView& camera);
