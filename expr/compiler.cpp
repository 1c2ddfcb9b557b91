#include "expr/compiler.h"

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <limits>

#include "expr/binary_operator.h"
#include "expr/unary_operator.h"
#include "text/messages.h"

namespace {

// Ranks of the candidates for the root operator; the lowest wins, the
// leftmost among equals. Binary + and - do not compete: the first one at
// depth 0 ends the scan.
constexpr int kRankMul = 3;
constexpr int kRankDiv = 4;
constexpr int kRankSign = 5;
constexpr int kRankPow = 6;
constexpr int kRankNone = 10;

struct Function {
  const char* name;
  int code;
};
constexpr Function kFunctions[] = {
    {"abs", UNARY_ABS},   {"exp", UNARY_EXP}, {"sin", UNARY_SIN},    {"cos", UNARY_COS},
    {"sqrt", UNARY_SQRT}, {"log", UNARY_LOG}, {"floor", UNARY_FLOOR},
};

bool IsNumberChar(char ch) { return (ch >= '0' && ch <= '9') || ch == '.'; }

void ReportUninterpretable(const std::string& text) {
  std::cout << msg::kErrCannotInterpret << text << std::endl;
}

bool SplitAtDepth(int index, std::vector<CToken>& tokens, int depth) {
  if (depth > kMaxSplitDepth) {
    std::cout << msg::kErrTooDeep << std::endl;
    ReportUninterpretable(tokens[index].text);
    return false;
  }
  int pos = 0, next = 0, kind = -1, code = -1;
  if (FindRootOperator(tokens[index].text, pos, next, kind, code) != ROOT_OK) {
    ReportUninterpretable(tokens[index].text);
    return false;
  }
  if (kind == TOKEN_NUMBER || kind == TOKEN_NAME) {
    tokens[index].kind = kind;
    tokens[index].code = code;
    return true;
  }

  // Keep only the left operand and the operator's text while the right
  // operand is split, so the pending texts of all levels never add up to
  // more than the original text.
  std::string left = tokens[index].text.substr(0, static_cast<std::size_t>(pos));
  std::string oprText =
      tokens[index].text.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(next - pos));
  tokens[index].text.erase(0, static_cast<std::size_t>(next));

  StripBracket(tokens[index].text);
  if (tokens[index].text.empty()) return false;
  if (!SplitAtDepth(index, tokens, depth + 1)) return false;

  if (pos > 0) {
    tokens.push_back(CToken{std::move(left)});
    const int leftIndex = static_cast<int>(tokens.size()) - 1;
    StripBracket(tokens[leftIndex].text);
    if (tokens[leftIndex].text.empty()) return false;
    if (!SplitAtDepth(leftIndex, tokens, depth + 1)) return false;
  }

  tokens.push_back(CToken{std::move(oprText), kind, code});
  return true;
}

}  // namespace

void RemoveBlank(std::string& text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
}

void StripBracket(std::string& text) {
  // One pass instead of a rescan per layer, so deeply bracketed text stays
  // linear. Once k layers are gone the text starts at position k; its next
  // layer goes too when text[k] is "(", text[len-1-k] is ")" and that "("
  // does not close before the end, i.e. the depth (counted from the start of
  // the whole text, so it is k + 1 after position k) stays above k over
  // positions k+1 .. len-2-k.
  const std::size_t len = text.size();
  std::size_t layers = 0;  // layers with a "(" in front and a ")" at the back
  while (2 * (layers + 1) <= len && text[layers] == '(' && text[len - 1 - layers] == ')') ++layers;
  if (layers == 0) return;

  std::vector<long> depthAfter(len);
  long depth = 0;
  for (std::size_t p = 0; p < len; ++p) {
    if (text[p] == '(') ++depth;
    else if (text[p] == ')') --depth;
    depthAfter[p] = depth;
  }

  // windowMin[k]: least depth over the window of layer k. The innermost
  // window is scanned whole (it is empty for "()"); each outer one is the
  // next inner one plus its two ends.
  std::vector<long> windowMin(layers);
  long least = std::numeric_limits<long>::max();
  const std::size_t inner = layers - 1;
  for (std::size_t p = inner + 1; p + inner + 2 <= len; ++p) least = std::min(least, depthAfter[p]);
  windowMin[inner] = least;
  for (std::size_t k = inner; k-- > 0;) {
    least = std::min({least, depthAfter[k + 1], depthAfter[len - 2 - k]});
    windowMin[k] = least;
  }

  std::size_t strip = 0;
  while (strip < layers && windowMin[strip] > static_cast<long>(strip)) ++strip;
  if (strip > 0) text = text.substr(strip, len - 2 * strip);
}

int FindRootOperator(const std::string& text, int& pos, int& next, int& kind, int& code) {
  const std::size_t len = text.size();
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  long depth = 0;
  std::size_t firstOpen = kNone;
  std::size_t bestPos = kNone;
  int bestRank = kRankNone, bestKind = -1, bestCode = -1;
  bool digitsOnly = true;

  for (std::size_t i = 0; i < len; ++i) {
    const char ch = text[i];
    if (ch == '(') {
      ++depth;
      if (firstOpen == kNone) firstOpen = i;
      continue;
    }
    if (ch == ')') {
      // A ")" before its "(" would hide the text behind it from the scan.
      if (--depth < 0) {
        std::cout << msg::kErrBracket << std::endl;
        return ROOT_ERR_BRACKET;
      }
      continue;
    }
    if (depth != 0) continue;

    int rank = kRankNone, candKind = -1, candCode = -1;
    switch (ch) {
      case '+':
      case '-': {
        const int signCode = ch == '+' ? BINARY_ADD : BINARY_SUB;
        if (i == 0) {
          rank = kRankSign;
          candKind = TOKEN_UNARY;
          candCode = ch == '+' ? UNARY_PLUS : UNARY_MINUS;
          break;
        }
        const char before = text[i - 1];
        if (before == '*' || before == '/' || before == '^') break;  // sign of the next operand
        pos = static_cast<int>(i);
        next = static_cast<int>(i + 1);
        kind = TOKEN_BINARY;
        code = signCode;
        return ROOT_OK;
      }
      case '*':
        rank = kRankMul, candKind = TOKEN_BINARY, candCode = BINARY_MUL;
        break;
      case '/':
        rank = kRankDiv, candKind = TOKEN_BINARY, candCode = BINARY_DIV;
        break;
      case '^':
        rank = kRankPow, candKind = TOKEN_BINARY, candCode = BINARY_POW;
        break;
      default:
        if (!IsNumberChar(ch)) digitsOnly = false;
        break;
    }
    if (rank < bestRank) {
      bestRank = rank;
      bestPos = i;
      bestKind = candKind;
      bestCode = candCode;
    }
  }

  if (depth != 0) {
    std::cout << msg::kErrBracket << std::endl;
    return ROOT_ERR_BRACKET;
  }
  const bool hasCandidate = bestPos != kNone;
  if (hasCandidate && bestKind == TOKEN_BINARY && (bestPos == 0 || bestPos == len - 1)) {
    std::cout << msg::kErrBinaryMisplaced << std::endl;
    return ROOT_ERR_MISPLACED;
  }
  if (!hasCandidate && len > 0 && text[0] == '(') {
    std::cout << msg::kErrGroupFollowed << std::endl;
    return ROOT_ERR_GROUP;
  }
  if (hasCandidate) {
    pos = static_cast<int>(bestPos);
    next = static_cast<int>(bestPos + 1);
    kind = bestKind;
    code = bestCode;
    return ROOT_OK;
  }
  if (digitsOnly || firstOpen == kNone) {
    pos = 0;
    next = static_cast<int>(len);
    if (digitsOnly) {
      kind = TOKEN_NUMBER;
      code = -1;
    } else {
      kind = TOKEN_NAME;
      code = text == "PI" ? NAME_PI : NAME_VARIABLE;
    }
    return ROOT_OK;
  }

  // name(argument); here firstOpen >= 1 since the text does not begin with "(".
  if (text[len - 1] != ')') {
    std::cout << msg::kErrCallFollowed << std::endl;
    return ROOT_ERR_CALL;
  }
  if (len == firstOpen + 2) {
    std::cout << msg::kErrEmptyCall << std::endl;
    return ROOT_ERR_BRACKET;
  }
  const std::string name = text.substr(0, firstOpen);
  for (const Function& f : kFunctions) {
    if (name == f.name) {
      pos = 0;
      next = static_cast<int>(firstOpen);
      kind = TOKEN_UNARY;
      code = f.code;
      return ROOT_OK;
    }
  }
  std::cout << msg::kErrUnregistered << std::endl;
  return ROOT_ERR_CALL;
}

bool SplitToken(int index, std::vector<CToken>& tokens) { return SplitAtDepth(index, tokens, 0); }
