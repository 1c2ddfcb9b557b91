// The splitter that rescans and copies every operand text (quadratic in a
// long chain), kept as the reference the linear one must equal: the same
// tokens, the same result and the same console lines for every text.
#pragma once

#include <string>
#include <vector>

#include "expr/compiler.h"
#include "expr/token.h"

namespace reference {

void RemoveBlank(std::string& text);
void StripBracket(std::string& text);
int FindRootOperator(const std::string& text, int& pos, int& next, int& kind, int& code);
bool SplitToken(int index, std::vector<CToken>& tokens);

}  // namespace reference
