// One line from its printf format, however long it comes out: the
// command's error lines and reports name files and texts of any length.
#pragma once

#include <cstdio>
#include <string>

template <typename... Values>
std::string FormatLine(const char* format, Values... values) {
  const int n = std::snprintf(nullptr, 0, format, values...);
  if (n <= 0) return {};
  std::string line(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(&line[0], line.size(), format, values...);
  line.resize(static_cast<std::size_t>(n));
  return line;
}
