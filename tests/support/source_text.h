// A file of the source tree as text, for the tests that hold documents to
// the code's tables; TV_SOURCE_DIR is the tree's root.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

inline std::string ReadSource(const std::string& path) {
  std::ifstream in(std::string(TV_SOURCE_DIR) + "/" + path);
  EXPECT_TRUE(in) << "cannot read " << path;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
