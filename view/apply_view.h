// Multiplies the camera's projection and model-view transforms onto the
// current GL matrices (the caller loads identities first) and leaves
// GL_MODELVIEW current. Does nothing outside the turntable mode.
#pragma once

#include "view/model_view.h"

void ApplyView(const CModelView& camera);
