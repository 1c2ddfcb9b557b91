#include <cmath>

#include "render/tri_normal.h"

void TriNormal(double n[3], const double p0[3], const double p1[3], const double p2[3]) {
  const double u[3] = {p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
  const double v[3] = {p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]};
  const double c[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  const double lengthSquared = c[0] * c[0] + c[1] * c[1] + c[2] * c[2];
  if (lengthSquared == 0.0) {
    // A triangle with no area has no side; face it up, like the flat mesh,
    // rather than hand GL a NaN normal.
    n[0] = 0.0;
    n[1] = 0.0;
    n[2] = 1.0;
    return;
  }
  const double inverseLength = 1.0 / std::sqrt(lengthSquared);
  n[0] = c[0] * inverseLength;
  n[1] = c[1] * inverseLength;
  n[2] = c[2] * inverseLength;
}
