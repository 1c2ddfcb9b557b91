// 4x4 matrices in GL's column-major order, built from the definitions of
// glOrtho, gluPerspective, glRotate and glTranslate, to compare with the
// matrices GL reports.
#pragma once

#include <array>
#include <cmath>

constexpr double kPi = 3.14159265358979323846;

using Mat4 = std::array<double, 16>;  // element (row r, column c) at [c * 4 + r]

inline Mat4 Identity() {
  return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

inline Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 m{};
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      for (int k = 0; k < 4; ++k) m[c * 4 + r] += a[k * 4 + r] * b[c * 4 + k];
  return m;
}

inline Mat4 Ortho(double l, double r, double b, double t, double n, double f) {
  return {2 / (r - l), 0, 0, 0, 0, 2 / (t - b), 0, 0, 0, 0, -2 / (f - n), 0,
          -(r + l) / (r - l), -(t + b) / (t - b), -(f + n) / (f - n), 1};
}

inline Mat4 Perspective(double fovyDegrees, double aspect, double n, double f) {
  const double cot = 1.0 / std::tan(fovyDegrees * kPi / 360.0);
  return {cot / aspect, 0, 0, 0, 0, cot, 0, 0, 0, 0, (f + n) / (n - f), -1,
          0, 0, 2 * f * n / (n - f), 0};
}

inline Mat4 Translate(double x, double y, double z) {
  return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
}

inline Mat4 RotateX(double degrees) {
  const double a = degrees * kPi / 180.0, c = std::cos(a), s = std::sin(a);
  return {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1};
}

inline Mat4 RotateZ(double degrees) {
  const double a = degrees * kPi / 180.0, c = std::cos(a), s = std::sin(a);
  return {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}
