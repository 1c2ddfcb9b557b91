/*
 * Draws the title and frame rate as bitmap text over the scene, under pixel matrices pushed and
 * popped around it. The rate text is kept between updates, so frames in between repeat the last
 * value.
 */
#include "app/overlay.h"

#include <GL/freeglut.h>

#include <cstdio>

#include "app/globals.h"
#include "text/messages.h"
#include "ui/elapsed_ms.h"

bool CountFrame(int now, int& frames, int& lastTime, char* text, std::size_t size) {
  ++frames;
  const unsigned elapsed = elapsed_ms(now, lastTime);
  if (elapsed <= 500) return false;
  // For example, 31 frames in 620 ms give 31 * 1000 / 620 = 50.
  std::snprintf(text, size, msg::kFpsFormat, frames * 1000.0 / elapsed);
  lastTime = now;
  frames = 0;
  return true;
}

void DrawString(float x, float y, void* font, const char* text) {
  // The raster position latches the current colour, so callers set glColor first.
  glRasterPos2f(x, y);
  for (const char* c = text; *c != '\0'; ++c) glutBitmapCharacter(font, *c);
}

void DrawOverlay() {
  CountFrame(glutGet(GLUT_ELAPSED_TIME), frameCount, lastFpsTime, fpsText, sizeof fpsText);

  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  const int w = viewport[2], h = viewport[3];

  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  gluOrtho2D(0, w, 0, h);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  // Pixels from the viewport's top-left corner, y growing downward.
  glScalef(1, -1, 1);
  // With h = 600, y = 15 becomes -585, then the flip makes it 585, 15 below the top.
  glTranslatef(0, -h, 0);
  glDisable(GL_LIGHTING);

  glColor3d(1.0, 0.0, 0.0);
  DrawString(15, 15, GLUT_BITMAP_8_BY_13, msg::kOverlayTitle);
  glColor3d(0.0, 0.0, 0.0);
  DrawString(15, 30, GLUT_BITMAP_8_BY_13, fpsText);

  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
}
