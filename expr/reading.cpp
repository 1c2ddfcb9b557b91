#include "expr/reading.h"

#include <algorithm>

#include "expr/binary_operator.h"
#include "expr/compiler.h"
#include "expr/token.h"
#include "text/console.h"

namespace {

struct Node {
  int kind = -1;
  int code = -1;
  std::string text;     // the operand's text, its enclosing brackets stripped
  std::string written;  // the same before the strip
  std::string sign;     // an operation's sign or function name
  int left = -1;        // a binary operation's left operand
  int right = -1;       // its right operand; a sign's or a function's argument
};

bool IsAddSub(const Node& n) {
  return n.kind == TOKEN_BINARY && (n.code == BINARY_ADD || n.code == BINARY_SUB);
}
bool IsMulDiv(const Node& n) {
  return n.kind == TOKEN_BINARY && (n.code == BINARY_MUL || n.code == BINARY_DIV);
}

class Reader {
 public:
  // Splits text as SplitToken does, depth first, right operand first.
  bool Read(std::string text) {
    RemoveBlank(text);
    const std::string written = text;
    StripBracket(text);
    if (text.empty()) return false;
    nodes_.push_back(Node{});
    nodes_[0].text = text;
    nodes_[0].written = written;
    return Split(0, 0);
  }

  std::string Bracketed(int n) const {
    const Node& node = nodes_[static_cast<size_t>(n)];
    switch (node.kind) {
      case TOKEN_BINARY: return Wrapped(node.left) + node.sign + Wrapped(node.right);
      case TOKEN_UNARY:
        // A call's brackets are its own; a sign brackets its operation.
        if (node.sign == "+" || node.sign == "-") return node.sign + Wrapped(node.right);
        return node.sign + "(" + Bracketed(node.right) + ")";
      default: return node.text;
    }
  }

  void Postfix(int n, std::vector<std::string>& out) const {
    const Node& node = nodes_[static_cast<size_t>(n)];
    if (node.right >= 0) Postfix(node.right, out);
    if (node.left >= 0) Postfix(node.left, out);
    out.push_back(node.kind == TOKEN_BINARY || node.kind == TOKEN_UNARY ? node.sign : node.text);
  }

  // Variables and chains, in the order written: operands left to right.
  void Walk(int n, int parent, ExpressionReading& out) const {
    const Node& node = nodes_[static_cast<size_t>(n)];
    if (node.kind == TOKEN_NAME && node.code == NAME_VARIABLE &&
        std::find(out.variables.begin(), out.variables.end(), node.text) == out.variables.end())
      out.variables.push_back(node.text);
    if (IsChainTop(n, parent)) Warn(n, out);
    if (node.left >= 0) Walk(node.left, n, out);
    if (node.right >= 0) Walk(node.right, n, out);
  }

 private:
  bool Split(int n, int depth) {
    if (depth > kMaxReadingDepth) {
      tooDeep_ = true;
      return false;
    }
    int pos = 0, next = 0, kind = -1, code = -1;
    const std::string text = nodes_[static_cast<size_t>(n)].text;
    if (FindRootOperator(text, pos, next, kind, code) != ROOT_OK) return false;
    nodes_[static_cast<size_t>(n)].kind = kind;
    nodes_[static_cast<size_t>(n)].code = code;
    if (kind == TOKEN_NUMBER || kind == TOKEN_NAME) return true;
    nodes_[static_cast<size_t>(n)].sign = text.substr(static_cast<size_t>(pos), static_cast<size_t>(next - pos));
    const int right = Operand(text.substr(static_cast<size_t>(next)));
    if (right < 0) return false;
    nodes_[static_cast<size_t>(n)].right = right;
    if (!Split(right, depth + 1)) return false;
    if (pos > 0) {
      const int left = Operand(text.substr(0, static_cast<size_t>(pos)));
      if (left < 0) return false;
      nodes_[static_cast<size_t>(n)].left = left;
      if (!Split(left, depth + 1)) return false;
    }
    return true;
  }

  // A new node for an operand's text; -1 when its brackets hold nothing.
  int Operand(const std::string& written) {
    Node node;
    node.written = written;
    node.text = written;
    StripBracket(node.text);
    if (node.text.empty()) return -1;
    nodes_.push_back(std::move(node));
    return static_cast<int>(nodes_.size()) - 1;
  }

  // An operand bracketed unless it reads as one piece: a number, a name or a call.
  std::string Wrapped(int n) const {
    const Node& node = nodes_[static_cast<size_t>(n)];
    const bool piece = node.kind == TOKEN_NUMBER || node.kind == TOKEN_NAME ||
                       (node.kind == TOKEN_UNARY && node.sign != "+" && node.sign != "-");
    return piece ? Bracketed(n) : "(" + Bracketed(n) + ")";
  }

  // Operand n continues its parent's chain: the same kind of operation,
  // not bracketed by the user.
  bool InChain(int n, int parent) const {
    if (parent < 0) return false;
    const Node& node = nodes_[static_cast<size_t>(n)];
    const Node& up = nodes_[static_cast<size_t>(parent)];
    if (node.written != node.text) return false;
    return (IsAddSub(node) && IsAddSub(up)) || (IsMulDiv(node) && IsMulDiv(up));
  }

  bool IsChainTop(int n, int parent) const {
    const Node& node = nodes_[static_cast<size_t>(n)];
    return (IsAddSub(node) || IsMulDiv(node)) && !InChain(n, parent);
  }

  // The chain's operands and signs in the order written, and whether some
  // - or / in it has a further operation of the chain as its right operand:
  // there the compiler's reading and the usual one differ in value.
  void Collect(int n, std::vector<const Node*>& operands, std::vector<std::string>& signs,
               bool& differs) const {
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
    std::vector<std::string> signs;
    bool differs = false;
    Collect(n, operands, signs, differs);
    if (!differs) return;
    // ((a-b)-c)-d: a bracket opens for every sign but the last.
    std::string usual(signs.size() - 1, '(');
    usual += operands[0]->written;
    for (size_t k = 0; k < signs.size(); ++k) {
      usual += signs[k] + operands[k + 1]->written;
      if (k + 1 < signs.size()) usual += ')';
    }
    out.warnings.push_back({nodes_[static_cast<size_t>(n)].text, Bracketed(n), usual});
  }

  std::vector<Node> nodes_;

 public:
  bool tooDeep() const { return tooDeep_; }

 private:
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
  for (auto t = tokens.rbegin(); t != tokens.rend(); ++t) {
    if (t->kind == TOKEN_NAME && t->code == NAME_VARIABLE &&
        std::find(reading.variables.begin(), reading.variables.end(), t->text) == reading.variables.end())
      reading.variables.push_back(t->text);
  }
  return true;
}

}  // namespace

ExpressionReading ReadExpression(const std::string& text) {
  console::Redirect quiet(nullptr);  // the compile reports its own errors
  ExpressionReading reading;
  Reader reader;
  if (!reader.Read(text)) {
    if (reader.tooDeep()) reading.ok = reading.tooDeep = ReadDeep(text, reading);
    return reading;
  }
  reading.ok = true;
  reading.bracketed = reader.Bracketed(0);
  reader.Postfix(0, reading.postfix);
  reader.Walk(0, -1, reading);
  return reading;
}
