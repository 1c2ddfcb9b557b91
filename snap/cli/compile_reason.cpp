/*
 * Turns a CompileError into one line of English. RuleReason picks the wording by rule and reports
 * whether the failed part deserves naming, CompileReason appends that part, and CompileErrorLine
 * adds the full text. Whatever comes from the expression goes through PrintableText first, so a
 * line break in it cannot split the message.
 */
#include "snap/cli/compile_reason.h"

#include "expr/functions.h"
#include "snap/cli/format_line.h"
#include "text/check_messages.h"

namespace {

// Built from kLanguageFunctions, so the message lists a function as soon as the table holds it.
std::string FunctionNames() {
  std::string names;
  for (const LanguageFunction& f : kLanguageFunctions) names += (names.empty() ? "" : " ") + std::string(f.name);
  return names;
}

// The reason proper, and whether the part the rule failed in is worth
// naming (it is a piece of the text, not a token the reason names).
std::string RuleReason(const CompileError& error, bool& namesPart) {
  namesPart = true;
  switch (error.rule) {
    case CompileRule::kEmptyText: namesPart = false; return msg::kReasonEmpty;
    case CompileRule::kEmptyBrackets: return msg::kReasonEmptyBrackets;
    case CompileRule::kMissingOperand:
      // A part that is just the operator is already quoted in the reason: part "+" with operator
      // "+" is not named again, while part "2+" is.
      namesPart = error.part != error.operatorText;
      return FormatLine(msg::kReasonMissingOperandFormat, PrintableText(error.operatorText).c_str());
    case CompileRule::kBracket: return msg::kReasonBracket;
    case CompileRule::kMisplaced: return msg::kReasonMisplaced;
    case CompileRule::kGroupFollowed: return msg::kReasonGroupFollowed;
    case CompileRule::kCallFollowed: return msg::kReasonCallFollowed;
    case CompileRule::kEmptyCall: return msg::kReasonEmptyCall;
    case CompileRule::kUnregistered:
      return msg::kReasonUnregistered + FunctionNames() + msg::kReasonUnregisteredEnd;
    case CompileRule::kNumberTooLarge: namesPart = false; return msg::kReasonNumberTooLarge;
    case CompileRule::kUnknownName:
      namesPart = false;
      return msg::kReasonUnknownName + PrintableText(error.part);
    default: namesPart = false; return msg::kReasonUnusable;
  }
}

}  // namespace

std::string PrintableText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    // Where char is signed, bytes from 0x80 up are negative and would fail the comparison with
    // 0x20; cast first, the bytes of a UTF-8 letter are copied unchanged, while 0x1b becomes \x1b.
    const auto byte = static_cast<unsigned char>(ch);
    if (byte >= 0x20 && byte != 0x7f) {
      out += ch;
    } else if (ch == '\n') {
      out += "\\n";
    } else if (ch == '\t') {
      out += "\\t";
    } else if (ch == '\r') {
      out += "\\r";
    } else {
      out += FormatLine("\\x%02x", byte);
    }
  }
  return out;
}

std::string CompileReason(const CompileError& error, const std::string& text) {
  bool namesPart = false;
  std::string reason = RuleReason(error, namesPart);
  // The innermost part that failed, unless it is the whole text.
  if (namesPart && !error.part.empty() && error.part != text) reason += msg::kCheckErrInPart + PrintableText(error.part);
  return reason;
}

std::string CompileErrorLine(const CompileError& error, const std::string& text) {
  return FormatLine(msg::kCheckErrFormat, PrintableText(text).c_str(), CompileReason(error, text).c_str());
}
