#include "expr/split_index.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "expr/binary_operator.h"
#include "expr/functions.h"
#include "expr/token.h"
#include "expr/unary_operator.h"

namespace {

bool IsNumberChar(char ch) { return (ch >= '0' && ch <= '9') || ch == '.'; }
bool IsSignPrefix(char ch) { return ch == '*' || ch == '/' || ch == '^'; }

}  // namespace

SplitIndex::SplitIndex(const std::string& text)
    : text_(text), length_(text.size()), depthBefore_(length_ + 1), next_(kClassCount * (length_ + 1)) {
  const int n = static_cast<int>(length_);
  int depth = 0, least = 0, most = 0;
  for (std::size_t p = 0; p < length_; ++p) {
    depthBefore_[p] = depth;
    if (text[p] == '(') ++depth;
    if (text[p] == ')') --depth;
    least = std::min(least, depth);
    most = std::max(most, depth);
  }
  depthBefore_[length_] = depth;

  // What each position is to a scan that reaches it outside brackets. A +
  // or - is binary unless it signs the operand after *, / or ^; the one at
  // a span's own start is a sign, which FindRoot sees for itself.
  auto classOf = [&](std::size_t p) -> int {
    const char ch = text[p];
    switch (ch) {
      case '(': return kOpen;
      case ')': return kClose;
      case '+':
      case '-': return p > 0 && IsSignPrefix(text[p - 1]) ? -1 : kAddSub;
      case '*': return kMul;
      case '/': return kDiv;
      case '^': return kPow;
      default: return IsNumberChar(ch) ? -1 : kNonDigit;
    }
  };

  // Right to left, the nearest position of each class at each depth.
  const std::size_t depths = static_cast<std::size_t>(most - least + 1);
  std::vector<int> nearest(kClassCount * depths, n);
  for (std::size_t c = 0; c < kClassCount; ++c) next_[c * (length_ + 1) + length_] = n;
  for (std::size_t p = length_; p-- > 0;) {
    const std::size_t d = static_cast<std::size_t>(depthBefore_[p] - least);
    const int c = classOf(p);
    if (c >= 0) nearest[static_cast<std::size_t>(c) * depths + d] = static_cast<int>(p);
    for (std::size_t k = 0; k < kClassCount; ++k) next_[k * (length_ + 1) + p] = nearest[k * depths + d];
  }
}

TextSpan SplitIndex::Strip(TextSpan span) const {
  // A layer goes while the "(" in front closes no earlier than the ")" at
  // the back; its closing ")" is the first one after it at its inner depth.
  while (span.size() >= 2 && text_[static_cast<std::size_t>(span.begin)] == '(' &&
         text_[static_cast<std::size_t>(span.end - 1)] == ')' &&
         NextAtDepth(kClose, span.begin + 1) >= span.end - 1) {
    ++span.begin;
    --span.end;
  }
  return span;
}

SpanRoot SplitIndex::FindRoot(TextSpan span) const {
  const int begin = span.begin, end = span.end;
  auto at = [&](int p) { return text_[static_cast<std::size_t>(p)]; };
  // A ")" at the span's own depth would close a "(" before the span: the
  // scan stops there. So does the first binary + or -, which wins at once.
  const int badClose = NextAtDepth(kClose, begin);
  int addSub = NextAtDepth(kAddSub, begin);
  if (addSub == begin) addSub = NextAtDepth(kAddSub, begin + 1);  // a sign, not binary
  if (addSub < end && addSub < badClose)
    return {CompileRule::kNone, addSub - begin, addSub - begin + 1, TOKEN_BINARY,
            at(addSub) == '+' ? BINARY_ADD : BINARY_SUB};
  if (badClose < end || depthBefore_[static_cast<std::size_t>(end)] != depthBefore_[static_cast<std::size_t>(begin)])
    return {CompileRule::kBracket};

  // Balanced, and no binary + or -: the leftmost *, else /, else a leading
  // sign, else the leftmost ^. A binary one needs an operand on each side.
  auto binary = [&](int p, int code) -> SpanRoot {
    if (p == begin || p == end - 1) return {CompileRule::kMisplaced};
    return {CompileRule::kNone, p - begin, p - begin + 1, TOKEN_BINARY, code};
  };
  if (const int p = NextAtDepth(kMul, begin); p < end) return binary(p, BINARY_MUL);
  if (const int p = NextAtDepth(kDiv, begin); p < end) return binary(p, BINARY_DIV);
  if (!span.empty() && (at(begin) == '+' || at(begin) == '-'))
    return {CompileRule::kNone, 0, 1, TOKEN_UNARY, at(begin) == '+' ? UNARY_PLUS : UNARY_MINUS};
  if (const int p = NextAtDepth(kPow, begin); p < end) return binary(p, BINARY_POW);
  return ClassifyOperand(span);
}

SpanRoot SplitIndex::ClassifyOperand(TextSpan span) const {
  const int begin = span.begin, end = span.end, len = span.size();
  if (!span.empty() && text_[static_cast<std::size_t>(begin)] == '(') return {CompileRule::kGroupFollowed};
  // Digits and "." outside brackets, whatever the brackets hold: 2(x) is 2.
  if (NextAtDepth(kNonDigit, begin) >= end) return {CompileRule::kNone, 0, len, TOKEN_NUMBER, -1};
  const int open = NextAtDepth(kOpen, begin);
  const std::string_view text = std::string_view(text_).substr(static_cast<std::size_t>(begin),
                                                               static_cast<std::size_t>(len));
  if (open >= end) return {CompileRule::kNone, 0, len, TOKEN_NAME, text == "PI" ? NAME_PI : NAME_VARIABLE};
  // name(argument), the name not empty as the text does not begin with "(".
  if (text.back() != ')') return {CompileRule::kCallFollowed};
  if (end == open + 2) return {CompileRule::kEmptyCall};
  const std::string_view name = text.substr(0, static_cast<std::size_t>(open - begin));
  for (const LanguageFunction& f : kLanguageFunctions) {
    if (name == f.name) return {CompileRule::kNone, 0, open - begin, TOKEN_UNARY, f.code};
  }
  return {CompileRule::kUnregistered};
}
