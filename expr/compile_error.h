// Which rule a failed compile broke, and the text it broke it in, so that a
// caller can explain the failure without reading the console lines.
#pragma once

#include <string>

enum class CompileRule {
  kNone,            // the compile succeeded
  kEmptyText,       // nothing but blanks
  kEmptyBrackets,   // a pair of brackets holds nothing: (), sin(()), x-()
  kMissingOperand,  // nothing written after an operator or sign: x-, -, x*-
  kBracket,         // unbalanced brackets
  kMisplaced,       // a binary operator at the start or end of its text
  kGroupFollowed,   // (x)y
  kCallFollowed,    // sin(x)y
  kEmptyCall,       // sin()
  kUnregistered,    // pow(x): no such function
  kNumberTooLarge,  // beyond the largest double
  kUnknownName,     // a name no key binds
  kUnusable,        // a token the command list cannot take
};

struct CompileError {
  CompileRule rule = CompileRule::kNone;
  // The text the rule failed in: the part that did not split (for
  // kMissingOperand the text that ends in the operator), or the number
  // or name token; empty for kEmptyText.
  std::string part;
  // kMissingOperand: the operator or sign that has nothing after it.
  std::string operatorText;
};
