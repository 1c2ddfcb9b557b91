// The frame-rate counter: when the text changes and what it says.
#include <gtest/gtest.h>

#include <string>

#include "app/overlay.h"

namespace {

struct FpsCase {
  int frames;   // frames counted before the one at `now`
  int now;      // ms
  const char* text;
};

TEST(FrameRateText, FormatsFramesPerSecondOverTheWindow) {
  const FpsCase cases[] = {
      {59, 1000, "FPS:60.00"},
      {2, 501, "FPS:5.99"},
      {0, 2000, "FPS:0.50"},
  };
  for (const FpsCase& c : cases) {
    int frames = c.frames, last = 0;
    char text[32] = "";
    EXPECT_TRUE(CountFrame(c.now, frames, last, text, sizeof text));
    EXPECT_EQ(std::string(text), c.text);
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(last, c.now);
  }
}

TEST(FrameRateText, KeepsItsTextUntilMoreThan500msHavePassed) {
  int frames = 0, last = 1000;
  char text[32] = "FPS:1.00";
  EXPECT_FALSE(CountFrame(1500, frames, last, text, sizeof text));
  EXPECT_EQ(std::string(text), "FPS:1.00");
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(last, 1000);
  EXPECT_TRUE(CountFrame(1501, frames, last, text, sizeof text));
  EXPECT_EQ(std::string(text), "FPS:3.99");  // 2 frames in 501 ms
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
