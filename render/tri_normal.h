// The flat normal of a triangle.
#pragma once

// n = unit vector of (p1 - p0) x (p2 - p0); (0, 0, 1) when the cross
// product is zero (a degenerate triangle).
void TriNormal(double n[3], const double p0[3], const double p1[3], const double p2[3]);
