#include "snap/figure/view_projection.h"

#include <cmath>

#include "render/lighting.h"

namespace {

// GL's own degrees to radians, as glRotatef and gluPerspective turn them.
constexpr double kPi = 3.14159265358979323846;

}  // namespace

ViewProjection::ViewProjection(const CModelView& camera, int width, int height)
    : width_(width), height_(height) {
  // glRotatef takes single precision degrees.
  const double s = static_cast<float>(camera.spin) * kPi / 180.0;
  const double t = static_cast<float>(camera.tilt) * kPi / 180.0;
  const double cs = std::cos(s), ss = std::sin(s), ct = std::cos(t), st = std::sin(t);
  // Rx(tilt) * Rz(spin).
  const double r[3][3] = {{cs, -ss, 0.0}, {ct * ss, ct * cs, -st}, {st * ss, st * cs, ct}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) rotation_[i][j] = r[i][j];
  center_[0] = static_cast<float>(camera.center.x);
  center_[1] = static_cast<float>(camera.center.y);
  center_[2] = static_cast<float>(camera.center.z);
  halfHeight_ = camera.halfHeight * camera.scale;
  halfWidth_ = camera.aspect * halfHeight_;
  pan_[0] = static_cast<float>(camera.panX * halfWidth_);
  pan_[1] = static_cast<float>(camera.panY * halfHeight_);
  perspective_ = camera.perspective;
  distance_ = static_cast<float>(camera.distance);
  const double f = 1.0 / std::tan(camera.fovy * 0.5 * kPi / 180.0);
  focalY_ = f;
  focalX_ = f / camera.aspect;
}

ScreenPoint ViewProjection::Project(const double p[3]) const {
  const double q[3] = {p[0] - center_[0], p[1] - center_[1], p[2] - center_[2]};
  double e[3];
  for (int i = 0; i < 3; ++i) e[i] = rotation_[i][0] * q[0] + rotation_[i][1] * q[1] + rotation_[i][2] * q[2];
  e[0] += pan_[0];
  e[1] += pan_[1];
  double nx, ny;
  if (perspective_) {
    e[2] -= distance_;
    nx = focalX_ * e[0] / -e[2];
    ny = focalY_ * e[1] / -e[2];
  } else {
    nx = e[0] / halfWidth_;
    ny = e[1] / halfHeight_;
  }
  return ScreenPoint{(nx + 1.0) * 0.5 * width_, (1.0 - ny) * 0.5 * height_, -e[2]};
}

double ViewProjection::EyeZ(const double n[3]) const {
  return rotation_[2][0] * n[0] + rotation_[2][1] * n[1] + rotation_[2][2] * n[2];
}

void LitColor(const float rgb[3], double eyeZ, double out[3]) {
  // GL's defaults: the scene's ambient light and the material's ambient
  // colour are both 0.2, and the light's specular colour is white.
  constexpr double kDefaultAmbient = 0.2;
  const double facing = eyeZ > 0.0 ? eyeZ : 0.0;
  // The half vector of a light along the eye's axis, seen from afar, is
  // that axis too.
  const double highlight = facing > 0.0 ? std::pow(facing, static_cast<double>(kMaterialShininess)) : 0.0;
  for (int c = 0; c < 3; ++c) {
    const double ambient = kDefaultAmbient * kDefaultAmbient + static_cast<double>(kLightAmbient[c]) * kDefaultAmbient;
    const double v = ambient + static_cast<double>(kLightDiffuse[c]) * facing * rgb[c] +
                     static_cast<double>(kMaterialSpecular[c]) * highlight;
    out[c] = v < 1.0 ? v : 1.0;
  }
}
