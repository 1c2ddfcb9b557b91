#include "snap/cli/compile_reason.h"

#include <sstream>
#include <string_view>

#include "expr/compiler.h"
#include "expr/functions.h"
#include "text/check_messages.h"
#include "text/messages.h"

namespace {

// The compiler's message, which starts its line, and what it means.
struct Reason {
  const char* message;
  const char* english;
};

constexpr Reason kReasons[] = {
    {msg::kErrBracket, msg::kReasonBracket},
    {msg::kErrBinaryMisplaced, msg::kReasonMisplaced},
    {msg::kErrGroupFollowed, msg::kReasonGroupFollowed},
    {msg::kErrCallFollowed, msg::kReasonCallFollowed},
    {msg::kErrEmptyCall, msg::kReasonEmptyCall},
    {msg::kErrUnregistered, msg::kReasonUnregistered},
    {msg::kErrNumberTooLarge, msg::kReasonNumberTooLarge},
    {msg::kErrUnknownOperand, msg::kReasonUnknownName},
    {msg::kErrUnexpectedReserved, msg::kReasonUnusable},
    {msg::kErrUnexpectedToken, msg::kReasonUnusable},
};

bool StartsWith(std::string_view line, std::string_view start) {
  return line.substr(0, start.size()) == start;
}

std::string FunctionNames() {
  std::string names;
  for (const LanguageFunction& f : kLanguageFunctions) names += (names.empty() ? "" : " ") + std::string(f.name);
  return names;
}

}  // namespace

std::string CompileReason(const std::string& text, const std::string& lines) {
  std::string reason, part;
  std::istringstream in(lines);
  for (std::string line; std::getline(in, line);) {
    // The part that could not be read: the innermost, named last.
    if (StartsWith(line, msg::kErrCannotInterpret)) {
      part = line.substr(std::string_view(msg::kErrCannotInterpret).size());
      continue;
    }
    if (!reason.empty()) continue;
    // The longest message the line starts with: some start with others.
    const Reason* found = nullptr;
    for (const Reason& r : kReasons) {
      if (StartsWith(line, r.message) &&
          (!found || std::string_view(r.message).size() > std::string_view(found->message).size()))
        found = &r;
    }
    if (!found) continue;
    reason = found->english;
    if (found->message == msg::kErrUnknownOperand)
      reason += line.substr(std::string_view(found->message).size());
    if (found->message == msg::kErrUnregistered) reason += FunctionNames() + msg::kReasonUnregisteredEnd;
  }
  if (reason.empty()) {
    // The compiler says nothing when brackets hold nothing, or all is blank.
    std::string body = text;
    RemoveBlank(body);
    StripBracket(body);
    reason = body.empty() && text.find('(') == std::string::npos ? msg::kReasonEmpty
                                                                 : msg::kReasonEmptyBrackets;
  }
  if (!part.empty() && part != text) reason += msg::kCheckErrInPart + part;
  return reason;
}
