/*
 * Resolves the ids once into a SurfaceSource, then draws in immediate mode, reading each
 * triangle's corners from it so that the loop does no look-up by id.
 */
#include "render/draw_surface.h"

#include <GL/gl.h>

#include "render/surface_source.h"
#include "render/tri_normal.h"
#include "render/value_color.h"

namespace {

// Blending is never on, so the diffuse alpha plays no part in the picture.
constexpr float kDiffuseAlpha = 1.0f;

}  // namespace

void DrawSurface(CElemArySet& elemSet, CNodeArySet& nodeSet, const SurfaceIds& ids) {
  SurfaceSource source;
  if (!ResolveSurface(elemSet, nodeSet, ids, source)) return;

  glEnable(GL_LIGHTING);
  double p[3][3];
  double n[3];
  float colour[3][4] = {{0, 0, 0, kDiffuseAlpha}, {0, 0, 0, kDiffuseAlpha}, {0, 0, 0, kDiffuseAlpha}};
  for (int e = 0; e < source.elemCount; ++e) {
    // Decided before glBegin, so a half-filled p never reaches GL.
    if (!TriangleCorners(source, e, p)) continue;
    TriNormal(n, p[0], p[1], p[2]);
    // The height doubles as the colour's value: z = -1 gives blue, 0 green, 1 red.
    for (int k = 0; k < 3; ++k) ValueColor(colour[k], p[k][2], kRampMax, kRampMin);

    glBegin(GL_TRIANGLES);
    glNormal3dv(n);
    for (int k = 0; k < 3; ++k) {
      glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, colour[k]);
      glVertex3dv(p[k]);
    }
    glEnd();
  }
}
