// A point or direction in model space: three doubles, reached by name or by
// subscript (0 is x, 1 is y, 2 is z).
#pragma once

class C3DVector {
 public:
  C3DVector();
  virtual ~C3DVector();
  C3DVector(const C3DVector&) = default;
  C3DVector& operator=(const C3DVector&) = default;

  // Callers pass only 0, 1 or 2.
  double& operator[](int i);
  double operator[](int i) const;

  double x, y, z;
};
