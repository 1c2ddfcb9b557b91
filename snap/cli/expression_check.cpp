#include "snap/cli/expression_check.h"

#include <cstdio>
#include <iostream>
#include <sstream>

#include "expr/reading.h"
#include "snap/cli/compile_reason.h"
#include "snap/cli/format_line.h"
#include "snap/offscreen/snapshot.h"
#include "text/check_messages.h"
#include "text/console.h"

namespace {

std::string Joined(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& w : words) line += (line.empty() ? "" : " ") + w;
  return line;
}

}  // namespace

std::string CheckExpression(const std::string& text) {
  // The picture's own compile decides; its lines are only read here.
  std::ostringstream lines;
  bool compiles = false;
  {
    console::Redirect capture(&lines);
    Snapshot snapshot;
    compiles = snapshot.Compile(text);
  }
  if (!compiles) return FormatLine(msg::kCheckErrFormat, text.c_str(), CompileReason(text, lines.str()).c_str());

  const ExpressionReading reading = ReadExpression(text);
  std::cout << msg::kCheckExpression << text << '\n'
            << msg::kCheckReads << (reading.tooDeep ? msg::kCheckTooDeep : reading.bracketed) << '\n'
            << msg::kCheckPostfix << Joined(reading.postfix) << '\n'
            << msg::kCheckVariables
            << (reading.variables.empty() ? msg::kCheckNoVariables : Joined(reading.variables)) << '\n';
  for (const ChainWarning& w : reading.warnings)
    std::cout << FormatLine(msg::kCheckWarningFormat, w.written.c_str(), w.reading.c_str(), w.usual.c_str())
              << '\n';
  std::cout.flush();
  return "";
}
