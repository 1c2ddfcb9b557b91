#include "render/value_color.h"

void ValueColor(float rgb[3], double value, float max, float min) {
  // t runs from -1 at min to 1 at max.
  const double t = 2.0 * (value - min) / (max - min) - 1.0;
  double r, g, b;
  if (t > 0.5) {
    r = 1.0;
    g = 2.0 - 2.0 * t;
    b = 0.0;
  } else if (t > 0.0) {
    r = (4.0 - 4.0 * t) * t;
    g = 1.0;
    b = 0.0;
  } else if (t > -0.5) {
    r = 0.0;
    g = 1.0;
    b = -4.0 * t * t - 4.0 * t;
  } else {
    // Also where t is not a number: every comparison above fails.
    r = 0.0;
    g = 2.0 * (t + 1.0);
    b = 1.0;
  }
  rgb[0] = static_cast<float>(r);
  rgb[1] = static_cast<float>(g);
  rgb[2] = static_cast<float>(b);
}
