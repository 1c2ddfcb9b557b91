// The rescanning splitter, verbatim but for its namespace; see reference_split.h.
#include "tests/expr/reference_split.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "expr/binary_operator.h"
#include "expr/functions.h"
#include "expr/unary_operator.h"
#include "text/console.h"
#include "text/messages.h"

namespace reference {
namespace {

// Ranks of the candidates for the root operator; the lowest wins, the
// leftmost among equals. Binary + and - outrank all and need no contest:
// the first one at depth 0 ends the scan.
constexpr int kRankAddSub = 1;
constexpr int kRankMul = 3;
constexpr int kRankDiv = 4;
constexpr int kRankSign = 5;
constexpr int kRankPow = 6;
constexpr int kRankNone = 10;

bool IsNumberChar(char ch) { return (ch >= '0' && ch <= '9') || ch == '.'; }
bool IsOperatorChar(char ch) { return ch == '+' || ch == '-' || ch == '*' || ch == '/' || ch == '^'; }

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// An operator at which a text could divide.
struct Candidate {
  std::size_t pos = kNone;
  int rank = kRankNone;
  int kind = -1;
  int code = -1;
};

// The root operator, or how a leaf or a call reads (see FindRootOperator).
struct Root {
  int pos, next, kind, code;
};

// What one pass over the characters outside brackets found.
struct Scan {
  bool badClose = false;        // a ")" before its "(": the scan stopped there
  long depth = 0;               // "(" still open at the end
  bool atAddSub = false;        // stopped at the first binary + or -, held in best
  Candidate best;               // else the lowest-ranked candidate
  std::size_t firstOpen = kNone;
  bool digitsOnly = true;       // no character but digits, "." and operators
};

// The candidate that character i of text makes outside brackets; none
// (rank kRankNone) for an operand character or a sign after *, / or ^.
Candidate CandidateAt(const std::string& text, std::size_t i) {
  switch (text[i]) {
    case '+':
    case '-': {
      const bool plus = text[i] == '+';
      if (i == 0) return {i, kRankSign, TOKEN_UNARY, plus ? UNARY_PLUS : UNARY_MINUS};
      const char before = text[i - 1];
      if (before == '*' || before == '/' || before == '^') return {};  // sign of the next operand
      return {i, kRankAddSub, TOKEN_BINARY, plus ? BINARY_ADD : BINARY_SUB};
    }
    case '*': return {i, kRankMul, TOKEN_BINARY, BINARY_MUL};
    case '/': return {i, kRankDiv, TOKEN_BINARY, BINARY_DIV};
    case '^': return {i, kRankPow, TOKEN_BINARY, BINARY_POW};
    default: return {};
  }
}

Scan ScanOutsideBrackets(const std::string& text) {
  Scan scan;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch == '(') {
      if (scan.firstOpen == kNone) scan.firstOpen = i;
      ++scan.depth;
      continue;
    }
    if (ch == ')') {
      // A ")" before its "(" would hide the text behind it from the scan.
      if (--scan.depth < 0) {
        scan.badClose = true;
        return scan;
      }
      continue;
    }
    if (scan.depth != 0) continue;
    if (!IsNumberChar(ch) && !IsOperatorChar(ch)) scan.digitsOnly = false;
    const Candidate c = CandidateAt(text, i);
    if (c.rank == kRankAddSub) {
      scan.best = c;
      scan.atAddSub = true;
      return scan;
    }
    if (c.rank < scan.best.rank) scan.best = c;
  }
  return scan;
}

// Prints the message as a line and hands the error number on.
int Report(const char* message, int error) {
  console::Line() << message;
  return error;
}

// The text divides at the scan's operator; a binary one other than + or -
// needs an operand on each side.
int ClassifyOperator(const std::string& text, const Scan& scan, Root& root) {
  const Candidate& op = scan.best;
  if (!scan.atAddSub && op.kind == TOKEN_BINARY && (op.pos == 0 || op.pos == text.size() - 1))
    return Report(msg::kErrBinaryMisplaced, ROOT_ERR_MISPLACED);
  root = {static_cast<int>(op.pos), static_cast<int>(op.pos + 1), op.kind, op.code};
  return ROOT_OK;
}

// name(argument): a known function with something in its brackets and
// nothing after them.
int ClassifyCall(const std::string& text, std::size_t open, Root& root) {
  if (text.back() != ')') return Report(msg::kErrCallFollowed, ROOT_ERR_CALL);
  if (text.size() == open + 2) return Report(msg::kErrEmptyCall, ROOT_ERR_BRACKET);
  const std::string_view name = std::string_view(text).substr(0, open);
  for (const LanguageFunction& f : kLanguageFunctions) {
    if (name == f.name) {
      root = {0, static_cast<int>(open), TOKEN_UNARY, f.code};
      return ROOT_OK;
    }
  }
  return Report(msg::kErrUnregistered, ROOT_ERR_CALL);
}

// A text without an operator outside brackets: a number, a name or a call.
int ClassifyOperand(const std::string& text, const Scan& scan, Root& root) {
  if (!text.empty() && text[0] == '(') return Report(msg::kErrGroupFollowed, ROOT_ERR_GROUP);
  const int len = static_cast<int>(text.size());
  if (scan.digitsOnly) {
    root = {0, len, TOKEN_NUMBER, -1};
    return ROOT_OK;
  }
  if (scan.firstOpen == kNone) {
    root = {0, len, TOKEN_NAME, text == "PI" ? NAME_PI : NAME_VARIABLE};
    return ROOT_OK;
  }
  // The text does not begin with "(", so the name before it is not empty.
  return ClassifyCall(text, scan.firstOpen, root);
}

void ReportUninterpretable(const std::string& text) {
  console::Line() << msg::kErrCannotInterpret << text;
}

// Frames an ordinary expression never outgrows, in one small block.
constexpr std::size_t kPendingReserve = 12;

// An operator whose right operand is being split, and what remains of it:
// its left operand, then the operator itself.
struct PendingOperator {
  // Cut from the text that divides at [pos, next).
  PendingOperator(const std::string& text, int pos, int next, int kind, int code)
      : left(text, 0, static_cast<std::size_t>(pos)),
        oprText(text, static_cast<std::size_t>(pos), static_cast<std::size_t>(next - pos)),
        kind(kind),
        code(code),
        leftPending(pos > 0) {}

  std::string left;  // empty for a sign or a call
  std::string oprText;
  int kind, code;
  bool leftPending;
};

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
  const Scan scan = ScanOutsideBrackets(text);
  if (scan.badClose || scan.depth != 0) return Report(msg::kErrBracket, ROOT_ERR_BRACKET);
  Root root{};
  const int result =
      scan.best.pos != kNone ? ClassifyOperator(text, scan, root) : ClassifyOperand(text, scan, root);
  if (result == ROOT_OK) {
    pos = root.pos;
    next = root.next;
    kind = root.kind;
    code = root.code;
  }
  return result;
}

bool SplitToken(int index, std::vector<CToken>& tokens) {
  // Depth first with a work list instead of the call stack, so that any
  // nesting splits in memory proportional to the text. The order is the
  // recursive one: an operator's right operand is split fully in place, then
  // its left operand is appended and split, then the operator is appended.
  std::vector<PendingOperator> pending;
  int current = index;  // the token to split next; -1 once its tree is done
  for (;;) {
    if (current >= 0) {
      CToken& token = tokens[static_cast<std::size_t>(current)];
      int pos = 0, next = 0, kind = -1, code = -1;
      if (FindRootOperator(token.text, pos, next, kind, code) != ROOT_OK) {
        ReportUninterpretable(token.text);
        return false;
      }
      if (kind == TOKEN_NUMBER || kind == TOKEN_NAME) {
        token.kind = kind;
        token.code = code;
        // Each erase of an operand's front (below) leaves the room of the
        // text it was cut from; kept by every leaf, that would be quadratic
        // in a deep text.
        token.text.shrink_to_fit();
        current = -1;
        continue;
      }
      // Keep only the left operand and the operator's text while the right
      // operand is split, so the pending texts never add up to more than the
      // original text.
      if (pending.capacity() == 0) pending.reserve(kPendingReserve);
      pending.emplace_back(token.text, pos, next, kind, code);
      token.text.erase(0, static_cast<std::size_t>(next));
      StripBracket(token.text);
      if (token.text.empty()) return false;
      continue;
    }
    if (pending.empty()) return true;
    PendingOperator& op = pending.back();
    if (op.leftPending) {
      op.leftPending = false;
      tokens.push_back(CToken{std::move(op.left)});
      current = static_cast<int>(tokens.size()) - 1;
      StripBracket(tokens.back().text);
      if (tokens.back().text.empty()) return false;
      continue;
    }
    tokens.push_back(CToken{std::move(op.oprText), op.kind, op.code});
    pending.pop_back();
  }
}

}  // namespace reference
