// The fixed lighting of the surface: light 0 from the eye's side and the
// material, set once at start-up, and the light placed again every frame.
#pragma once

// Lighting and light 0 on (ambient 0.2, diffuse 0.9, directional along the
// eye's z axis); material diffuse blue, white specular, shininess 128.
void SetLightsAndMaterial();

// Loads identity projection and model-view matrices and places light 0
// under them, so it stays fixed to the eye whatever the camera does;
// leaves GL_MODELVIEW current.
void LoadIdentityAndPlaceLight();
