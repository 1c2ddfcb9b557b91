/*
 * Draws facets and line segments with immediate-mode OpenGL in the current context, under whatever
 * matrices and lights are already set.
 */
#include "snap/offscreen/draw_facets.h"

#include <GL/gl.h>

void DrawFacets(const std::vector<Facet>& facets) {
  glEnable(GL_LIGHTING);
  float colour[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  for (const Facet& f : facets) {
    glBegin(GL_POLYGON);
    glNormal3dv(f.normal);
    for (int k = 0; k < f.corners; ++k) {
      for (int c = 0; c < 3; ++c) colour[c] = f.rgb[k][c];
      // Comes before glVertex3dv, which takes the material current at that moment, so each corner
      // gets its own colour.
      glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, colour);
      glVertex3dv(f.p[k]);
    }
    glEnd();
  }
}

void DrawLines(const std::vector<Segment>& lines, double width) {
  // Saves the lighting switch, line width and current colour changed below.
  glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
  glDisable(GL_LIGHTING);
  glLineWidth(static_cast<float>(width));
  glColor3ub(kAxisInk[0], kAxisInk[1], kAxisInk[2]);
  glBegin(GL_LINES);
  for (const Segment& s : lines) {
    glVertex3d(s[0], s[1], s[2]);
    glVertex3d(s[3], s[4], s[5]);
  }
  glEnd();
  glPopAttrib();
}
