// How the compiler reads a text, made visible: every operation bracketed,
// the commands in the order the evaluator runs them, the variables, and the
// chains of - and / whose reading is not the usual left-to-right one.
//
// The compiler splits a text at its first binary + or - (so a-b-c is
// a-(b-c)), else at its first *, else its first /, else a leading sign,
// else its first ^ (x^2^3 is x^(2^3)). This reads a text by the same
// public steps (FindRootOperator, StripBracket) and keeps what the
// compiler's split throws away: which operands the user bracketed.
#pragma once

#include <string>
#include <vector>

// A chain of - (or /) that the compiler reads from the right where plain
// arithmetic reads from the left, and the bracketed text that the compiler
// reads the usual way.
struct ChainWarning {
  std::string written;  // the chain as written, blanks removed
  std::string reading;  // as the compiler reads it, every operation bracketed
  std::string usual;    // left-to-right brackets around the written operands
};

// A number of which the conversion reads only the front, as the compiler
// converts it: 2(x) is 2, 1..2 is 1., a lone "." is 0.
struct NumberWarning {
  std::string written;  // the number token as written
  std::string read;     // the front that gives its value; "0" when none does
  std::string leftOut;  // the rest, which the compiler leaves out
};

// The deepest nesting the reading shows. The compiler splits any depth
// without recursing; the reading recurses and keeps every operand's text,
// so a deeper text gets the compiler's postfix and its variables only,
// which bounds the stack and the memory a long text takes.
inline constexpr int kMaxReadingDepth = 500;

struct ExpressionReading {
  bool ok = false;  // false: the text does not split (it does not compile)
  // Nested deeper than kMaxReadingDepth: bracketed and warnings are empty.
  bool tooDeep = false;
  std::string bracketed;
  std::vector<std::string> postfix;    // token texts, right operand first
  std::vector<std::string> variables;  // each name once, in the order written
  std::vector<ChainWarning> warnings;  // in the order the chains are written
  std::vector<NumberWarning> numbers;  // in the order written, each token once
};

// Prints nothing.
ExpressionReading ReadExpression(const std::string& text);
