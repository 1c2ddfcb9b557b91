/*
 * Pins the steps between typed text and a float: characters are filtered, the leading number is
 * parsed as a double, limit narrows it to float, and format turns a float back into text.
 */
#include "text/float_text.h"

#include <cmath>

#include <gtest/gtest.h>

TEST(FloatText, FormatsWithUpToThreeDecimals) {
  // At least one decimal stays, and zeros after it go. -0.0001 rounds to zero at three decimals
  // and must lose its sign too.
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.0f, "0.0"},       {-0.0f, "0.0"},        {0.1f, "0.1"},      {-5.0f, "-5.0"},
      {1000.0f, "1000.0"}, {0.125f, "0.125"},     {1.0000001f, "1.0"}, {-0.0001f, "0.0"},
      {999.95f, "999.95"}, {INFINITY, "inf"},
  };
  for (const auto& c : cases) EXPECT_EQ(float_text::format(c.value), c.text) << c.value;
  EXPECT_EQ(float_text::format(3.4e38f).substr(0, 5), "33999");  // no truncation of big values
}

TEST(FloatText, ParsesTheLeadingNumber) {
  // Parsing stops where the number can't go on: "1.5e" has no exponent digits and gives 1.5, while
  // "1e3" gives 1000.
  const struct {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"2000", true, 2000.0}, {"-5", true, -5.0}, {"+.5", true, 0.5}, {"1.5e", true, 1.5},
      {"1e3", true, 1000.0},  {"1-2", true, 1.0}, {"", false, 0.0},   {"-", false, 0.0},
      {".", false, 0.0},      {"e5", false, 0.0},
  };
  for (const auto& c : cases) {
    // No case expects -123, so a failed parse that stored even 0 would show.
    double v = -123.0;
    EXPECT_EQ(float_text::parse(c.text, &v), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.value : -123.0) << c.text;  // a failed parse leaves it
  }
  double v = 0.0;
  // Too large for a double, yet still a successful parse; the clamp then brings it to 1000.
  ASSERT_TRUE(float_text::parse("1e999", &v));
  EXPECT_EQ(float_text::limit(v, true, -1000.0f, 1000.0f), 1000.0f);
}

TEST(FloatText, LimitClampsOnlyWhenAsked) {
  EXPECT_EQ(float_text::limit(2000.0, true, -1000.0f, 1000.0f), 1000.0f);
  EXPECT_EQ(float_text::limit(-2000.0, true, -1000.0f, 1000.0f), -1000.0f);
  EXPECT_EQ(float_text::limit(-5.0, true, -1000.0f, 1000.0f), -5.0f);
  EXPECT_EQ(float_text::limit(2000.0, false, -1000.0f, 1000.0f), 2000.0f);
  // Beyond float's range: infinity, not an undefined conversion.
  EXPECT_EQ(float_text::limit(1e300, false, 0.0f, 0.0f), INFINITY);
  EXPECT_EQ(float_text::limit(-1e300, false, 0.0f, 0.0f), -INFINITY);
  // Held at single precision, as the time field holds the time.
  EXPECT_EQ(float_text::limit(0.1, true, -1000.0f, 1000.0f), 0.1f);
}

TEST(FloatText, AcceptsOnlyNumberCharacters) {
  const unsigned accepted[] = {'0', '9', '.', '-', '+', 'e', 'E'};
  // Zero is listed because a strchr lookup would match the terminator and accept it.
  const unsigned rejected[] = {'x', ',', ' ', '*', '/', 'q', 0u, 0xe9u};
  for (unsigned c : accepted) EXPECT_TRUE(float_text::accepts(c)) << c;
  for (unsigned c : rejected) EXPECT_FALSE(float_text::accepts(c)) << c;
}
