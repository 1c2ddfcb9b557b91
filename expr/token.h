// One token of a compile: the split turns the expression text into a list of
// these in postfix order, right operand first.
#pragma once

#include <string>

enum { TOKEN_NUMBER = 0, TOKEN_NAME = 1, TOKEN_UNARY = 2, TOKEN_BINARY = 3 };

// Name token codes: the constant PI, or a variable looked up in the keys.
enum { NAME_VARIABLE = -1, NAME_PI = 0 };

struct CToken {
  std::string text;  // number, name, operator sign or function name
  int kind = -1;     // TOKEN_*; set once the token has been classified
  int code = -1;     // operator code; NAME_* for names; -1 for numbers
};
