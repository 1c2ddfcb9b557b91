// The camera's matrices as ApplyView sets them, in double precision and
// without OpenGL, for pictures drawn as vectors: a model point's place in
// the viewport, its depth, and how the fixed light shows a facet.
#pragma once

#include "view/model_view.h"

struct ScreenPoint {
  double x;      // pixels from the viewport's left
  double y;      // pixels from its top
  double depth;  // the eye's distance along its axis: larger is farther
};

class ViewProjection {
 public:
  // The camera as posed, for a viewport of width x height pixels.
  ViewProjection(const CModelView& camera, int width, int height);

  ScreenPoint Project(const double p[3]) const;
  // The z component of a model direction as the eye sees it (the light
  // shines along the eye's z axis).
  double EyeZ(const double n[3]) const;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  double rotation_[3][3];  // tilt about x after spin about z
  double center_[3];
  double pan_[2];
  bool perspective_;
  double distance_;
  double halfWidth_, halfHeight_;  // orthographic: the visible half-sizes
  double focalX_, focalY_;         // perspective: gluPerspective's scales
  int width_, height_;
};

// The colour GL's fixed lighting gives a corner of diffuse colour rgb on a
// facet whose normal has eyeZ as its z component in the eye's frame: the
// scene's ambient, its directional light's diffuse part and the white
// specular highlight (render/lighting.h's values).
void LitColor(const float rgb[3], double eyeZ, double out[3]);
