// The one light and the material the surface is lit with.
#pragma once

// w = 0: a directional light.
inline constexpr float kLightPosition[4] = {0.0f, 0.0f, 2.0f, 0.0f};
inline constexpr float kLightAmbient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
inline constexpr float kLightDiffuse[4] = {0.9f, 0.9f, 0.9f, 1.0f};
inline constexpr float kMaterialDiffuse[4] = {0.0f, 0.0f, 1.0f, 0.2f};
inline constexpr float kMaterialSpecular[4] = {1.0f, 1.0f, 1.0f, 0.8f};
inline constexpr float kMaterialShininess = 128.0f;
