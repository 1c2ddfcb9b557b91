// A variable binding: a fixed value of its own (the time t) or one component
// of a node segment of the array being evaluated (x and y).
#pragma once

#include <string>
#include <vector>

enum { KEY_FIXED_VALUE = 0, KEY_NODE_SEGMENT = 1 };

struct CVarKey {
  int kind = KEY_FIXED_VALUE;
  std::vector<unsigned int> uses;  // command indices of the operands standing for it
  double value = 0.0;              // KEY_FIXED_VALUE only
  std::string name;                // as written in expressions, case-sensitive
  unsigned int segID = 0;          // KEY_NODE_SEGMENT only
  unsigned int component = 0;      // KEY_NODE_SEGMENT only, 0-based
};
