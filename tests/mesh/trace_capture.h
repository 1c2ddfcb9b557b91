// Helpers for comparing the trace lines a piece of code writes to std::cout.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

// Joins lines, each ended with a line end, as std::endl writes them.
inline std::string Lines(std::initializer_list<std::string> lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

// Runs f and returns what it wrote to std::cout.
template <typename F>
std::string Captured(F&& f) {
  testing::internal::CaptureStdout();
  f();
  return testing::internal::GetCapturedStdout();
}
