#include "expr/reading.h"

#include <cstdlib>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "expr/binary_operator.h"
#include "expr/compiler.h"
#include "expr/split_index.h"
#include "expr/token.h"
#include "text/console.h"

namespace {

struct Node {
  int kind = -1;
  int code = -1;
  TextSpan text;     // the operand, its enclosing brackets stripped
  TextSpan written;  // the same before the strip
  TextSpan sign;     // an operation's sign or function name
  int left = -1;     // a binary operation's left operand
  int right = -1;    // its right operand; a sign's or a function's argument
};

bool IsAddSub(const Node& n) {
  return n.kind == TOKEN_BINARY && (n.code == BINARY_ADD || n.code == BINARY_SUB);
}
bool IsMulDiv(const Node& n) {
  return n.kind == TOKEN_BINARY && (n.code == BINARY_MUL || n.code == BINARY_DIV);
}

// The warning for a number token whose conversion stops short of its end.
void CheckNumber(const std::string& number, std::vector<NumberWarning>& out) {
  char* end = nullptr;
  std::strtod(number.c_str(), &end);
  const auto used = static_cast<std::size_t>(end - number.c_str());
  if (used == number.size()) return;
  out.push_back({number, used == 0 ? "0" : number.substr(0, used), number.substr(used)});
}

std::string WithoutBlanks(std::string text) {
  RemoveBlank(text);
  return text;
}

// The operands are spans of the one blank-free text, classified through its
// index as the compiler's split classifies them, so a reading copies no
// operand text and takes time in proportion to the text and what it shows.
class Reader {
 public:
  explicit Reader(const std::string& text) : text_(WithoutBlanks(text)), index_(text_) {}

  // Splits the text as SplitToken does, depth first, right operand first.
  bool Read() {
    const TextSpan whole{0, static_cast<int>(text_.size())};
    const TextSpan stripped = index_.Strip(whole);
    if (stripped.empty()) return false;
    nodes_.push_back(Node{});
    nodes_[0].text = stripped;
    nodes_[0].written = whole;
    return Split(0, 0);
  }

  void AppendBracketed(int n, std::string& out) const {
    const Node& node = nodes_[static_cast<size_t>(n)];
    switch (node.kind) {
      case TOKEN_BINARY:
        AppendWrapped(node.left, out);
        Append(node.sign, out);
        AppendWrapped(node.right, out);
        return;
      case TOKEN_UNARY:
        // A call's brackets are its own; a sign brackets its operation.
        Append(node.sign, out);
        if (IsSign(node)) {
          AppendWrapped(node.right, out);
        } else {
          out += '(';
          AppendBracketed(node.right, out);
          out += ')';
        }
        return;
      default: Append(node.text, out);
    }
  }

  void Postfix(int n, std::vector<std::string>& out) const {
    const Node& node = nodes_[static_cast<size_t>(n)];
    if (node.right >= 0) Postfix(node.right, out);
    if (node.left >= 0) Postfix(node.left, out);
    out.push_back(index_.Text(node.kind == TOKEN_BINARY || node.kind == TOKEN_UNARY ? node.sign : node.text));
  }

  // Variables and chains, in the order written: operands left to right.
  void Walk(int n, int parent, ExpressionReading& out) {
    const Node& node = nodes_[static_cast<size_t>(n)];
    if (node.kind == TOKEN_NAME && node.code == NAME_VARIABLE) {
      std::string name = index_.Text(node.text);
      if (seen_.insert(name).second) out.variables.push_back(std::move(name));
    }
    if (node.kind == TOKEN_NUMBER) CheckNumber(index_.Text(node.text), out.numbers);
    if (IsChainTop(n, parent)) Warn(n, out);
    if (node.left >= 0) Walk(node.left, n, out);
    if (node.right >= 0) Walk(node.right, n, out);
  }

  bool tooDeep() const { return tooDeep_; }

 private:
  bool Split(int n, int depth) {
    if (depth > kMaxReadingDepth) {
      tooDeep_ = true;
      return false;
    }
    const TextSpan text = nodes_[static_cast<size_t>(n)].text;
    const SpanRoot root = index_.FindRoot(text);
    if (root.rule != CompileRule::kNone) return false;
    nodes_[static_cast<size_t>(n)].kind = root.kind;
    nodes_[static_cast<size_t>(n)].code = root.code;
    if (root.kind == TOKEN_NUMBER || root.kind == TOKEN_NAME) return true;
    const int pos = text.begin + root.pos, next = text.begin + root.next;
    nodes_[static_cast<size_t>(n)].sign = {pos, next};
    const int right = Operand({next, text.end});
    if (right < 0) return false;
    nodes_[static_cast<size_t>(n)].right = right;
    if (!Split(right, depth + 1)) return false;
    if (root.pos > 0) {
      const int left = Operand({text.begin, pos});
      if (left < 0) return false;
      nodes_[static_cast<size_t>(n)].left = left;
      if (!Split(left, depth + 1)) return false;
    }
    return true;
  }

  // A new node for an operand's text; -1 when its brackets hold nothing.
  int Operand(TextSpan written) {
    Node node;
    node.written = written;
    node.text = index_.Strip(written);
    if (node.text.empty()) return -1;
    nodes_.push_back(node);
    return static_cast<int>(nodes_.size()) - 1;
  }

  void Append(TextSpan span, std::string& out) const {
    out.append(text_, static_cast<size_t>(span.begin), static_cast<size_t>(span.size()));
  }

  bool IsSign(const Node& node) const {
    return node.sign.size() == 1 && (text_[static_cast<size_t>(node.sign.begin)] == '+' ||
                                     text_[static_cast<size_t>(node.sign.begin)] == '-');
  }

  // An operand bracketed unless it reads as one piece: a number, a name or a call.
  void AppendWrapped(int n, std::string& out) const {
    const Node& node = nodes_[static_cast<size_t>(n)];
    const bool piece = node.kind == TOKEN_NUMBER || node.kind == TOKEN_NAME ||
                       (node.kind == TOKEN_UNARY && !IsSign(node));
    if (!piece) out += '(';
    AppendBracketed(n, out);
    if (!piece) out += ')';
  }

  // Operand n continues its parent's chain: the same kind of operation,
  // not bracketed by the user.
  bool InChain(int n, int parent) const {
    if (parent < 0) return false;
    const Node& node = nodes_[static_cast<size_t>(n)];
    const Node& up = nodes_[static_cast<size_t>(parent)];
    if (node.written.begin != node.text.begin || node.written.end != node.text.end) return false;
    return (IsAddSub(node) && IsAddSub(up)) || (IsMulDiv(node) && IsMulDiv(up));
  }

  bool IsChainTop(int n, int parent) const {
    const Node& node = nodes_[static_cast<size_t>(n)];
    return (IsAddSub(node) || IsMulDiv(node)) && !InChain(n, parent);
  }

  // The chain's operands and signs in the order written, and whether some
  // - or / in it has a further operation of the chain as its right operand:
  // there the compiler's reading and the usual one differ in value.
  void Collect(int n, std::vector<const Node*>& operands, std::vector<TextSpan>& signs, bool& differs) const {
    const Node& node = nodes_[static_cast<size_t>(n)];
    for (const int child : {node.left, node.right}) {
      if (child == node.right) signs.push_back(node.sign);
      if (InChain(child, n)) {
        if (child == node.right && (node.code == BINARY_SUB || node.code == BINARY_DIV)) differs = true;
        Collect(child, operands, signs, differs);
      } else {
        operands.push_back(&nodes_[static_cast<size_t>(child)]);
      }
    }
  }

  void Warn(int n, ExpressionReading& out) const {
    std::vector<const Node*> operands;
    std::vector<TextSpan> signs;
    bool differs = false;
    Collect(n, operands, signs, differs);
    if (!differs) return;
    // ((a-b)-c)-d: a bracket opens for every sign but the last.
    std::string usual(signs.size() - 1, '(');
    Append(operands[0]->written, usual);
    for (size_t k = 0; k < signs.size(); ++k) {
      Append(signs[k], usual);
      Append(operands[k + 1]->written, usual);
      if (k + 1 < signs.size()) usual += ')';
    }
    std::string reading;
    AppendBracketed(n, reading);
    out.warnings.push_back({index_.Text(nodes_[static_cast<size_t>(n)].text), std::move(reading), std::move(usual)});
  }

  const std::string text_;
  const SplitIndex index_;
  std::vector<Node> nodes_;
  std::unordered_set<std::string> seen_;
  bool tooDeep_ = false;
};

// The compiler's own split, without recursion: its postfix, and the
// variables in the order written, which is the postfix's order reversed
// (right operand first, backwards, is left operand first).
bool ReadDeep(std::string text, ExpressionReading& reading) {
  RemoveBlank(text);
  StripBracket(text);
  std::vector<CToken> tokens{CToken{text}};
  if (text.empty() || !SplitToken(0, tokens)) return false;
  for (const CToken& t : tokens) reading.postfix.push_back(t.text);
  std::unordered_set<std::string> seen;
  for (auto t = tokens.rbegin(); t != tokens.rend(); ++t) {
    if (t->kind == TOKEN_NAME && t->code == NAME_VARIABLE && seen.insert(t->text).second)
      reading.variables.push_back(t->text);
    if (t->kind == TOKEN_NUMBER) CheckNumber(t->text, reading.numbers);
  }
  return true;
}

}  // namespace

ExpressionReading ReadExpression(const std::string& text) {
  console::Redirect quiet(nullptr);  // the compile reports its own errors
  ExpressionReading reading;
  Reader reader(text);
  if (!reader.Read()) {
    if (reader.tooDeep()) reading.ok = reading.tooDeep = ReadDeep(text, reading);
    return reading;
  }
  reading.ok = true;
  reader.AppendBracketed(0, reading.bracketed);
  reader.Postfix(0, reading.postfix);
  reader.Walk(0, -1, reading);
  return reading;
}
