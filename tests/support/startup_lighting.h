// The lights and material the program sets once at start-up, and the light
// position it sets again before each frame, for tests and benchmarks that
// draw what the program draws.
#pragma once

// Light 0 (ambient 0.2, diffuse 0.9, from the eye's +z) and the material
// (diffuse blue, white specular, shininess 128), lighting on.
void SetStartupLightsAndMaterial();

// Loads identity projection and model-view matrices and places light 0
// under them, as each frame begins; leaves GL_MODELVIEW current.
void BeginStartupFrame();
