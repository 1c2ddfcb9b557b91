#include "expr/compiler.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "expr/split_index.h"
#include "text/console.h"
#include "text/messages.h"

namespace {

// The line FindRootOperator prints for a rule, and the number it returns.
struct RootFailure {
  const char* message;
  int error;
};

RootFailure FailureOf(CompileRule rule) {
  switch (rule) {
    case CompileRule::kBracket: return {msg::kErrBracket, ROOT_ERR_BRACKET};
    case CompileRule::kMisplaced: return {msg::kErrBinaryMisplaced, ROOT_ERR_MISPLACED};
    case CompileRule::kGroupFollowed: return {msg::kErrGroupFollowed, ROOT_ERR_GROUP};
    case CompileRule::kCallFollowed: return {msg::kErrCallFollowed, ROOT_ERR_CALL};
    case CompileRule::kEmptyCall: return {msg::kErrEmptyCall, ROOT_ERR_BRACKET};
    default: return {msg::kErrUnregistered, ROOT_ERR_CALL};
  }
}

int Report(CompileRule rule) {
  const RootFailure failure = FailureOf(rule);
  console::Line() << failure.message;
  return failure.error;
}

// An operator whose right operand is being split: the text it divides, and
// where in it the operator stands.
struct PendingOperator {
  TextSpan divided;
  TextSpan left;  // empty for a sign or a call
  TextSpan oprText;
  int kind, code;
  bool leftPending;
};

// Frames an ordinary expression never outgrows, in one small block.
constexpr std::size_t kPendingReserve = 12;

void Record(CompileError* error, CompileRule rule, std::string part, std::string operatorText = {}) {
  if (error) *error = {rule, std::move(part), std::move(operatorText)};
}

}  // namespace

void RemoveBlank(std::string& text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
}

void StripBracket(std::string& text) {
  if (text.size() < 2 || text.front() != '(' || text.back() != ')') return;
  const TextSpan span = SplitIndex(text).Strip({0, static_cast<int>(text.size())});
  if (span.size() != static_cast<int>(text.size()))
    text = text.substr(static_cast<std::size_t>(span.begin), static_cast<std::size_t>(span.size()));
}

int FindRootOperator(const std::string& text, int& pos, int& next, int& kind, int& code) {
  const SpanRoot root = SplitIndex(text).FindRoot({0, static_cast<int>(text.size())});
  if (root.rule != CompileRule::kNone) return Report(root.rule);
  pos = root.pos;
  next = root.next;
  kind = root.kind;
  code = root.code;
  return ROOT_OK;
}

bool SplitToken(int index, std::vector<CToken>& tokens, CompileError* error) {
  // The operands are spans of the one text, classified through its index,
  // so nothing is copied or rescanned: the split takes time in proportion
  // to the text. Depth first with a work list instead of the call stack;
  // the order is the recursive one: an operator's right operand is split
  // fully, then its left operand, then the operator is appended. The first
  // leaf takes the place of the token split.
  const std::string text = std::move(tokens[static_cast<std::size_t>(index)].text);
  const SplitIndex split(text);
  bool placed = false;
  auto emit = [&](TextSpan span, int kind, int code) {
    CToken token{split.Text(span), kind, code};
    if (placed) {
      tokens.push_back(std::move(token));
    } else {
      tokens[static_cast<std::size_t>(index)] = std::move(token);
      placed = true;
    }
  };
  // An operand's brackets are stripped before it is split; none may be left empty.
  auto operand = [&](TextSpan written, const PendingOperator& op, TextSpan& into) {
    into = split.Strip(written);
    if (!into.empty()) return true;
    Record(error, written.empty() ? CompileRule::kMissingOperand : CompileRule::kEmptyBrackets,
           split.Text(op.divided), split.Text(op.oprText));
    return false;
  };

  std::vector<PendingOperator> pending;
  TextSpan current{0, static_cast<int>(text.size())};
  bool splitting = true;  // false once current's tree is done
  for (;;) {
    if (splitting) {
      const SpanRoot root = split.FindRoot(current);
      if (root.rule != CompileRule::kNone) {
        Report(root.rule);
        console::Line() << msg::kErrCannotInterpret << split.Text(current);
        Record(error, root.rule, split.Text(current));
        return false;
      }
      if (root.kind == TOKEN_NUMBER || root.kind == TOKEN_NAME) {
        emit(current, root.kind, root.code);
        splitting = false;
        continue;
      }
      const int pos = current.begin + root.pos, next = current.begin + root.next;
      if (pending.capacity() == 0) pending.reserve(kPendingReserve);
      pending.push_back({current, {current.begin, pos}, {pos, next}, root.kind, root.code, root.pos > 0});
      if (!operand({next, current.end}, pending.back(), current)) return false;
      continue;
    }
    if (pending.empty()) return true;
    PendingOperator& op = pending.back();
    if (op.leftPending) {
      op.leftPending = false;
      if (!operand(op.left, op, current)) return false;
      splitting = true;
      continue;
    }
    emit(op.oprText, op.kind, op.code);
    pending.pop_back();
  }
}
