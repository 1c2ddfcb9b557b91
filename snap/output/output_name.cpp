#include "snap/output/output_name.h"

#include <cstdio>

std::string::size_type EndingStart(const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  const std::string::size_type name = slash == std::string::npos ? 0 : slash + 1;
  const std::string::size_type dot = path.rfind('.');
  if (dot == std::string::npos || dot <= name) return path.size();
  return dot;
}

std::string SequenceFrameName(const std::string& output, int index) {
  char number[16];
  std::snprintf(number, sizeof number, "-%04d", index);
  // Before the ending, in whatever case it is written; after the name when
  // it has none.
  const std::string::size_type dot = EndingStart(output);
  return output.substr(0, dot) + number + output.substr(dot);
}
