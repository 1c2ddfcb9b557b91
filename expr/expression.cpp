// The expression holder: compiling a text into the command list, and the
// keys that bind variable names to values. Evaluate is in evaluate.cpp.
#include "expr/expression.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "expr/binary_operator.h"
#include "expr/compiler.h"
#include "expr/operand.h"
#include "expr/unary_operator.h"
#include "text/console.h"
#include "text/messages.h"

namespace {
// Room an ordinary expression never outgrows.
constexpr std::size_t kStackReserve = 128;
// The value of "PI", this literal and not the full-precision one.
constexpr double kPi = 3.14159265358979;

}  // namespace

CExpression::CExpression() : valid(false) {
  stack_.reserve(kStackReserve);
}

CExpression::~CExpression() = default;

bool CExpression::SetExp(const std::string& text) {
  console::Line() << msg::kSetExp;

  valid = false;
  error_ = {};
  expText = text;
  cmds.clear();
  for (CVarKey& key : keys) key.uses.clear();

  std::string body = text;
  RemoveBlank(body);
  const bool blank = body.empty();
  StripBracket(body);
  if (body.empty()) {
    error_ = {blank ? CompileRule::kEmptyText : CompileRule::kEmptyBrackets, blank ? "" : text, ""};
    return false;
  }

  // Every token takes at least one character, so the split never reallocates.
  std::vector<CToken> tokens;
  tokens.reserve(text.size());
  tokens.push_back(CToken{std::move(body)});
  if (!SplitToken(0, tokens, &error_)) return false;

  {
    console::Line line;
    for (const CToken& token : tokens) line << token.text << ' ';
  }

  if (!MakeCmdList(cmds, tokens)) return false;
  valid = true;
  return true;
}

bool CExpression::MakeCmdList(std::vector<std::unique_ptr<CCmd>>& cmdList,
                              std::vector<CToken>& tokens) {
  cmdList.clear();
  cmdList.resize(tokens.size());
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const CToken& token = tokens[i];
    switch (token.kind) {
      case TOKEN_NUMBER: {
        // strtod ignores what it cannot use: 1.2.3 is 1.2, "." is 0. An
        // underflow keeps strtod's own result (0 or a subnormal).
        errno = 0;
        const double value = std::strtod(token.text.c_str(), nullptr);
        if (errno == ERANGE && value == HUGE_VAL) {
          console::Line() << msg::kErrNumberTooLarge;
          error_ = {CompileRule::kNumberTooLarge, token.text, ""};
          return false;
        }
        cmdList[i] = std::make_unique<COperand>(value);
        break;
      }
      case TOKEN_NAME:
        if (token.code == NAME_VARIABLE) {
          CVarKey* key = nullptr;
          for (CVarKey& k : keys) {
            if (k.name == token.text) {
              key = &k;
              break;
            }
          }
          if (key == nullptr) {
            console::Line() << msg::kErrUnknownOperand << token.text;
            error_ = {CompileRule::kUnknownName, token.text, ""};
            return false;
          }
          key->uses.push_back(static_cast<unsigned int>(i));
          cmdList[i] = std::make_unique<COperand>(0.0);
        } else if (token.code == NAME_PI) {
          cmdList[i] = std::make_unique<COperand>(kPi);
        } else {
          console::Line() << msg::kErrUnexpectedReserved;
          error_ = {CompileRule::kUnusable, token.text, ""};
          return false;
        }
        break;
      case TOKEN_UNARY:
        cmdList[i] = std::make_unique<CUnaryOperator>(token.code);
        break;
      case TOKEN_BINARY:
        cmdList[i] = std::make_unique<CBinaryOperator>(token.code);
        break;
      default:
        console::Line() << msg::kErrUnexpectedToken << token.text << ' ' << token.kind;
        error_ = {CompileRule::kUnusable, token.text, ""};
        return false;
    }
  }
  return true;
}

void CExpression::SetKey(const CVarKey& key) {
  for (CVarKey& existing : keys) {
    if (existing.name == key.name) {
      existing.value = key.value;
      return;
    }
  }
  if (key.kind == KEY_FIXED_VALUE) {
    console::Line() << msg::kFixedKeySet << key.name << ' ' << key.value;
  } else if (key.kind == KEY_NODE_SEGMENT) {
    console::Line() << msg::kSegmentKeySet << key.name << ' ' << key.segID << ' ' << key.component;
  }
  keys.push_back(key);
  // Uses name commands of the compiled list, which does not know this key yet.
  keys.back().uses.clear();
}

bool CExpression::IsKeyUsed(const std::string& name) const {
  for (const CVarKey& key : keys) {
    if (key.name == name) return !key.uses.empty();
  }
  return false;
}
