// The texts of the picture command's --check: its report on standard
// output, and in plain English why a text does not compile, one reason for
// each rule the compiler reports broken (expr/compile_error.h); a picture
// command whose expression does not compile gives the same reason.
#pragma once

namespace msg {

inline constexpr char kCheckExpression[] = "expression: ";
inline constexpr char kCheckReads[] = "reads:      ";
inline constexpr char kCheckPostfix[] = "postfix:    ";
inline constexpr char kCheckVariables[] = "variables:  ";
inline constexpr char kCheckNoVariables[] = "none";
// A text the compiler reads but that nests deeper than the reading shows
// (kMaxReadingDepth).
inline constexpr char kCheckTooDeep[] = "(nested too deeply to show)";
// printf format: the chain as written, as read, and the usual reading's text.
inline constexpr char kCheckWarningFormat[] =
    "warning: %s is read %s, from the right; for the usual left-to-right reading write %s";

// printf format: the number as written, the front that gives its value,
// the rest.
inline constexpr char kCheckNumberWarningFormat[] =
    "warning: %s is read as the number %s; the compiler leaves out %s";

// Standard error, after "tessellavoraquinth-snap: ": the text, the reason.
inline constexpr char kCheckErrFormat[] = "\"%s\" does not compile: %s";
// Where the compiler names the part it could not read.
inline constexpr char kCheckErrInPart[] = ", in ";

inline constexpr char kReasonEmpty[] = "it is empty";
inline constexpr char kReasonEmptyBrackets[] = "a pair of brackets holds nothing";
inline constexpr char kReasonBracket[] = "its brackets do not pair up";
// printf format: the operator or sign.
inline constexpr char kReasonMissingOperandFormat[] = "nothing follows the %s, which needs an operand after it";
inline constexpr char kReasonMisplaced[] = "an operator has no operand on one side";
inline constexpr char kReasonGroupFollowed[] = "a bracketed part is followed by text with no operator between";
inline constexpr char kReasonCallFollowed[] = "a call's brackets are followed by text with no operator between";
inline constexpr char kReasonEmptyCall[] = "a function is called with nothing in its brackets";
inline constexpr char kReasonUnregistered[] = "it calls no function the language has (";
inline constexpr char kReasonUnregisteredEnd[] = ")";
inline constexpr char kReasonNumberTooLarge[] = "a number is too large for a double";
inline constexpr char kReasonUnknownName[] = "x, y, t and PI are its only names, not ";
inline constexpr char kReasonUnusable[] = "the compiler met a token it cannot use";

}  // namespace msg
