// The surface for the web page, where the GL emulation cannot light a
// colour given per corner: each corner's colour is lit here as GL's fixed
// pipeline lights it on the desktop (the light and material of
// render/lighting.h, GL's default ambient of the scene and the material,
// a directional light and a viewer at infinity, one-sided), and drawn
// unlit. The same triangles, normals and ramp colours as draw_surface.cpp.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "render/draw_surface.h"
#include "render/lighting.h"
#include "render/surface_source.h"
#include "render/tri_normal.h"
#include "render/value_color.h"

namespace {

// GL's defaults: the scene's ambient light and the material's ambient.
constexpr float kSceneAmbient = 0.2f;
constexpr float kMaterialAmbient = 0.2f;

struct EyeLight {
  float normal[9];  // the modelview's inverse transpose, column-major 3 x 3
  float dir[3];     // towards the light, unit, eye coordinates
  float half[3];    // between it and the viewer (0, 0, 1)
};

// The light's direction was set under an identity modelview (scene.cpp).
EyeLight LightForFrame() {
  EyeLight l;
  GLfloat m[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  const float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
  const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  const float inv = det != 0.0f ? 1.0f / det : 0.0f;
  // Cofactors over the determinant: the inverse's transpose.
  const float cof[9] = {(e * i - f * h), -(d * i - f * g), (d * h - e * g),
                        -(b * i - c * h), (a * i - c * g), -(a * h - b * g),
                        (b * f - c * e), -(a * f - c * d), (a * e - b * d)};
  // normal[col * 3 + row]: row r of the inverse transpose is cofactor row r.
  for (int r = 0; r < 3; ++r)
    for (int col = 0; col < 3; ++col) l.normal[col * 3 + r] = cof[r * 3 + col] * inv;
  const float len = std::sqrt(kLightPosition[0] * kLightPosition[0] + kLightPosition[1] * kLightPosition[1] +
                              kLightPosition[2] * kLightPosition[2]);
  for (int k = 0; k < 3; ++k) l.dir[k] = kLightPosition[k] / len;
  const float hv[3] = {l.dir[0], l.dir[1], l.dir[2] + 1.0f};
  const float hl = std::sqrt(hv[0] * hv[0] + hv[1] * hv[1] + hv[2] * hv[2]);
  for (int k = 0; k < 3; ++k) l.half[k] = hv[k] / hl;
  return l;
}

void Lit(const EyeLight& l, const double n[3], const float diffuse[3], float out[4]) {
  float ne[3];
  for (int r = 0; r < 3; ++r)
    ne[r] = l.normal[r] * static_cast<float>(n[0]) + l.normal[3 + r] * static_cast<float>(n[1]) +
            l.normal[6 + r] * static_cast<float>(n[2]);
  const float nl = ne[0] * l.dir[0] + ne[1] * l.dir[1] + ne[2] * l.dir[2];
  const float nh = ne[0] * l.half[0] + ne[1] * l.half[1] + ne[2] * l.half[2];
  const float d = std::max(nl, 0.0f);
  const float s = nl > 0.0f && nh > 0.0f ? std::pow(nh, kMaterialShininess) : 0.0f;
  for (int k = 0; k < 3; ++k) {
    const float ambient = kMaterialAmbient * (kSceneAmbient + kLightAmbient[k]);
    const float v = ambient + d * kLightDiffuse[k] * diffuse[k] + s * kMaterialSpecular[k];
    out[k] = std::min(v, 1.0f);
  }
  out[3] = 1.0f;  // the diffuse alpha; blending is never on
}

}  // namespace

void DrawSurface(CElemArySet& elemSet, CNodeArySet& nodeSet, const SurfaceIds& ids) {
  SurfaceSource source;
  if (!ResolveSurface(elemSet, nodeSet, ids, source)) return;

  const EyeLight light = LightForFrame();
  glDisable(GL_LIGHTING);
  double p[3][3];
  double n[3];
  float ramp[3];
  float colour[4];
  glBegin(GL_TRIANGLES);
  for (int e = 0; e < source.elemCount; ++e) {
    if (!TriangleCorners(source, e, p)) continue;
    TriNormal(n, p[0], p[1], p[2]);
    for (int k = 0; k < 3; ++k) {
      ValueColor(ramp, p[k][2], kRampMax, kRampMin);
      Lit(light, n, ramp, colour);
      glColor4fv(colour);
      glVertex3dv(p[k]);
    }
  }
  glEnd();
  // The overlay after it expects what the desktop leaves on.
  glEnable(GL_LIGHTING);
}
