// Text -> postfix tokens. There is no syntax tree: the split finds the one
// operator at which a text divides, cuts the text there and goes on with the
// operand texts (spans of the one text; see split_index.h).
#pragma once

#include <string>
#include <vector>

#include "expr/compile_error.h"
#include "expr/token.h"

// Error numbers of FindRootOperator.
enum {
  ROOT_OK = 0,
  ROOT_ERR_CALL = 1,         // function call followed by text, unknown function
  ROOT_ERR_BRACKET = 2,      // unbalanced brackets, or a call with empty brackets
  ROOT_ERR_GROUP = 3,        // bracket group followed by text without an operator
  ROOT_ERR_MISPLACED = 9     // binary operator at the start or end
};

// Deletes every space (code 32); tabs and the rest stay.
void RemoveBlank(std::string& text);

// Removes brackets that enclose the whole text, as often as they do:
// ((x+y)) -> x+y, (a)+(b) stays, () -> empty.
void StripBracket(std::string& text);

// Classifies the text by its root operator. Returns ROOT_OK with pos (the
// operator, 0 for a sign, a call or a leaf), next (where the right operand
// begins: the call's "(", the length for a leaf), kind and code; otherwise
// prints one message and returns the error number.
int FindRootOperator(const std::string& text, int& pos, int& next, int& kind, int& code);

// Splits the token at index in place (it keeps the right operand) and appends
// the further tokens. Returns false after a failure, printing at most the
// innermost failure, and recording in error, if given, the rule it broke.
// Takes time in proportion to the token's text, however it nests.
bool SplitToken(int index, std::vector<CToken>& tokens, CompileError* error = nullptr);
