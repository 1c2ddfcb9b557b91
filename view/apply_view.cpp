/*
 * Turns the camera's state into a perspective or orthographic projection, followed by one shared
 * order of pan, tilt, spin and centring.
 */
#include "view/apply_view.h"

#include <GL/gl.h>
#include <GL/glu.h>

void ApplyView(const CModelView& camera) {
  if (camera.mode != kTurntableMode) return;

  const double visibleHalfHeight = camera.halfHeight * camera.scale;
  const double visibleHalfWidth = camera.aspect * visibleHalfHeight;
  // Pan is a fraction of the visible half-extent: with halfHeight 4, scale 0.5 and aspect 2, panX
  // 0.5 shifts by 2 units.
  const float panX = static_cast<float>(camera.panX * visibleHalfWidth);
  const float panY = static_cast<float>(camera.panY * visibleHalfHeight);

  glMatrixMode(GL_PROJECTION);
  if (camera.perspective) {
    gluPerspective(camera.fovy, camera.aspect, 0.1, 10000.0);
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(panX, panY, static_cast<float>(-camera.distance));
  } else {
    // The depth range stays -5..5 around the centre whatever the zoom.
    glOrtho(-visibleHalfWidth, visibleHalfWidth, -visibleHalfHeight, visibleHalfHeight, -5.0, 5.0);
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(panX, panY, 0.0f);
  }
  // GL applies the last call to vertices first: centre to origin, spin, tilt, then pan. FitToBox
  // assumes this order.
  glRotatef(static_cast<float>(camera.tilt), 1.0f, 0.0f, 0.0f);
  glRotatef(static_cast<float>(camera.spin), 0.0f, 0.0f, 1.0f);
  glTranslatef(static_cast<float>(-camera.center.x), static_cast<float>(-camera.center.y),
               static_cast<float>(-camera.center.z));
}
