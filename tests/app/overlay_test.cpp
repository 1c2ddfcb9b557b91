// The frame-rate counter: when the text changes and what it says.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "app/overlay.h"

namespace {

// The counter's reading ms after start, wrapping past INT_MAX as GLUT's does.
int After(int start, int ms) {
  return static_cast<int>(static_cast<unsigned>(start) + static_cast<unsigned>(ms));
}

struct FpsCase {
  int frames;   // frames counted before the one at `now`
  int last;     // ms of the last text
  int now;      // ms
  const char* text;
};

// GLUT's counter is an int: after 24.8 days it passes INT_MAX and goes on
// from INT_MIN, and the rate must come out the same across that.
TEST(FrameRateText, FormatsFramesPerSecondOverTheWindow) {
  const FpsCase cases[] = {
      {59, 0, 1000, "FPS:60.00"},
      {2, 0, 501, "FPS:5.99"},
      {0, 0, 2000, "FPS:0.50"},
      {59, INT_MAX - 1000, INT_MAX, "FPS:60.00"},
      {59, INT_MAX - 499, INT_MIN + 500, "FPS:60.00"},
      {2, INT_MAX, INT_MIN + 500, "FPS:5.99"},
  };
  for (const FpsCase& c : cases) {
    SCOPED_TRACE(c.now);
    int frames = c.frames, last = c.last;
    char text[32] = "";
    EXPECT_TRUE(CountFrame(c.now, frames, last, text, sizeof text));
    EXPECT_EQ(std::string(text), c.text);
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(last, c.now);
  }
}

TEST(FrameRateText, KeepsItsTextUntilMoreThan500msHavePassed) {
  for (const int start : {1000, INT_MAX - 200}) {  // the second passes INT_MAX
    SCOPED_TRACE(start);
    int frames = 0, last = start;
    char text[32] = "FPS:1.00";
    EXPECT_FALSE(CountFrame(After(start, 500), frames, last, text, sizeof text));
    EXPECT_EQ(std::string(text), "FPS:1.00");
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(last, start);
    EXPECT_TRUE(CountFrame(After(start, 501), frames, last, text, sizeof text));
    EXPECT_EQ(std::string(text), "FPS:3.99");  // 2 frames in 501 ms
  }
}

TEST(FrameRateText, NeverWritesPastItsBuffer) {
  // A rate too long for the buffer is cut at its end, not written past it.
  int frames = 0, last = 0;
  char text[8];
  EXPECT_TRUE(CountFrame(501, frames, last, text, sizeof text));
  frames = 2000000000;
  EXPECT_TRUE(CountFrame(1002, frames, last, text, sizeof text));
  EXPECT_EQ(std::string(text).size(), sizeof text - 1);
}

}  // namespace
