/*
 * Starts vectors at the origin and maps subscripts onto named members.
 */
#include "view/vector3d.h"

C3DVector::C3DVector() : x(0.0), y(0.0), z(0.0) {}

C3DVector::~C3DVector() = default;

// An index other than 0 or 1 yields z.
double& C3DVector::operator[](int i) {
  if (i == 0) return x;
  if (i == 1) return y;
  return z;
}

double C3DVector::operator[](int i) const {
  if (i == 0) return x;
  if (i == 1) return y;
  return z;
}
