#include "text/float_text.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace float_text {

bool accepts(unsigned c) {
  return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
}

bool parse(const std::string& text, double* value) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const double v = std::strtod(begin, &end);
  if (end == begin) return false;
  *value = v;  // an overflow gives +-HUGE_VAL, which the limits then clamp
  return true;
}

float limit(double value, bool clamp, float low, float high) {
  if (clamp) {
    if (value < low) value = low;
    if (value > high) value = high;
  }
  if (value > FLT_MAX) return INFINITY;
  if (value < -FLT_MAX) return -INFINITY;
  return static_cast<float>(value);
}

std::string format(float value) {
  if (value == 0.0f) value = 0.0f;  // no "-0.0"
  char buf[64];  // "%.3f" of FLT_MAX needs 44 bytes
  std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(value));
  std::string s = buf;
  const std::string::size_type dot = s.find('.');
  if (dot == std::string::npos) return s;  // inf, nan
  std::string::size_type last = s.find_last_not_of('0');
  if (last == dot) ++last;  // keep one decimal
  s.erase(last + 1);
  if (s == "-0.0") s = "0.0";  // a tiny negative rounded away
  return s;
}

}  // namespace float_text
