/*
 * Compiles the text through a Snapshot with the console muted, then has ReadExpression read it
 * again for the report. A text that fails to compile returns its error line before anything is
 * written, so standard output gets a full report or nothing.
 */
#include "snap/cli/expression_check.h"

#include <cstdio>
#include <iostream>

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
  // The picture's own compile decides; its lines are not shown here.
  CompileError error;
  {
    // The block limits the redirect to the compile; error is declared outside it because it is
    // needed after the snapshot is gone.
    console::Redirect quiet(nullptr);
    Snapshot snapshot;
    if (!snapshot.Compile(text)) error = snapshot.compileError();
  }
  if (error.rule != CompileRule::kNone) return CompileErrorLine(error, text);

  const ExpressionReading reading = ReadExpression(text);
  std::cout << msg::kCheckExpression << PrintableText(text) << '\n'
            << msg::kCheckReads << (reading.tooDeep ? msg::kCheckTooDeep : PrintableText(reading.bracketed)) << '\n'
            << msg::kCheckPostfix << PrintableText(Joined(reading.postfix)) << '\n'
            << msg::kCheckVariables
            << (reading.variables.empty() ? msg::kCheckNoVariables : Joined(reading.variables)) << '\n';
  // The line is escaped as a whole after formatting, so its newline is added outside
  // PrintableText, which would write it as a visible \n.
  for (const ChainWarning& w : reading.warnings)
    std::cout << PrintableText(FormatLine(msg::kCheckWarningFormat, w.written.c_str(), w.reading.c_str(), w.usual.c_str()))
              << '\n';
  for (const NumberWarning& w : reading.numbers)
    std::cout << PrintableText(FormatLine(msg::kCheckNumberWarningFormat, w.written.c_str(), w.read.c_str(),
                                          w.leftOut.c_str()))
              << '\n';
  std::cout.flush();
  return "";
}
