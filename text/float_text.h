// Text <-> number rules of a float entry field.
#pragma once

#include <string>

namespace float_text {

// Characters a float field accepts while typing.
bool accepts(unsigned c);

// The number at the start of text (as strtod reads it); false when the
// text does not begin with a number.
bool parse(const std::string& text, double* value);

// Clamps to [low, high] when clamp is set; values beyond float's range
// become +-infinity instead of an undefined conversion.
float limit(double value, bool clamp, float low, float high);

// Up to three decimals, trailing zeros dropped but one kept: "0.0",
// "0.1", "-5.0", "1000.0", "0.125".
std::string format(float value);

}  // namespace float_text
