// The help text and the options' listing, both made from the option table
// and the format table.
#include "snap/cli/snap_help.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <sstream>
#include <vector>

#include "expr/functions.h"
#include "scene/scene.h"
#include "scene/surface_model.h"
#include "scene/time_field.h"
#include "scene/viewport.h"
#include "snap/cli/format_line.h"
#include "snap/cli/option_table.h"
#include "snap/output/output_format.h"
#include "text/snap_messages.h"

namespace {

bool KeepsAlpha(const OutputFormat& format) { return format.alpha; }

// text's words in lines of at most width columns (a longer word alone on
// its line), each after indent blanks but the first.
std::string Wrap(const std::string& text, std::size_t width, std::size_t indent) {
  std::istringstream words(text);
  std::string lines, line;
  for (std::string word; words >> word;) {
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines += line + '\n' + std::string(indent, ' ');
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  return lines + line;
}

// Paragraphs, a blank line between them, each wrapped to the help's width.
std::string Paragraphs(const std::string& text) {
  std::string out;
  std::string::size_type from = 0;
  while (from <= text.size()) {
    const std::string::size_type end = std::min(text.find("\n\n", from), text.size());
    out += Wrap(text.substr(from, end - from), kSnapHelpWidth, 0) + '\n';
    if (end == text.size()) break;
    out += '\n';
    from = end + 2;
  }
  return out;
}

// "  -t, --time T" or "      --spin DEG": the option as the help names it.
std::string HelpLabel(const OptionEntry& entry) {
  std::string label = entry.letter != '\0' ? std::string("  -") + entry.letter + ", " : std::string(6, ' ');
  label += std::string("--") + entry.name;
  if (entry.argument) label += std::string(" ") + entry.argument;
  return label;
}

// The entry's help with each "%N$c" replaced by the Nth of values.
std::string Expand(const char* help, const std::vector<std::string>& values) {
  const std::string format = help;
  std::string text;
  for (std::size_t i = 0; i < format.size(); ++i) {
    std::size_t end = i + 1;
    std::size_t number = 0;
    while (end < format.size() && format[end] >= '0' && format[end] <= '9')
      number = number * 10 + static_cast<std::size_t>(format[end++] - '0');
    if (format[i] == '%' && end + 1 < format.size() && format[end] == '$' && number >= 1 &&
        number <= values.size()) {
      text += values[number - 1];
      i = end + 1;
    } else {
      text += format[i];
    }
  }
  return text;
}

// The option lines: each entry's text beside its label, in one column two
// spaces right of the longest label, wrapped within the help's width.
std::string OptionLines() {
  // The values the option texts name by number ("%4$g": the fourth), each
  // formatted on its own.
  const std::vector<std::string> values = {
      FormatLine("%d", kViewportWidth), FormatLine("%d", kViewportHeight), FormatLine("%g", kStartFovy),
      FormatLine("%g", static_cast<double>(kTimeMin)), FormatLine("%g", static_cast<double>(kTimeMax)),
      FormatLine("%g", kStartSpin), FormatLine("%g", kStartTilt), FormatLine("%g", kSnapZoomMin),
      FormatLine("%g", kSnapZoomMax), FormatLine("%g", kTimeStep), FormatLine("%d", kSnapMaxFrames),
      FormatLine("%g", kSnapDefaultFps), FormatLine("%g", kSnapMinFps), FormatLine("%g", kSnapMaxFps),
      FormatLine("%d", kSnapMaxSamples), FormatLine("%d", 2 * kSurfaceHalfDivisions + 1),
      FormatLine("%d", kSnapMaxNodes), FormatList(IsAnimation, "OUTPUT.", "or"),
      FormatList(KeepsAlpha, nullptr, "and"), ColorMapNames()};
  std::size_t column = 0;
  for (const OptionEntry& entry : kSnapOptions) {
    if (entry.help) column = std::max(column, HelpLabel(entry).size() + 2);
  }
  std::string lines;
  for (const OptionEntry& entry : kSnapOptions) {
    if (!entry.help) continue;
    std::string label = HelpLabel(entry);
    label.resize(column, ' ');
    lines += label + Wrap(Expand(entry.help, values), kSnapHelpWidth - column, column) + '\n';
  }
  return lines;
}

// What the endings name, from the format table.
std::string FormatsParagraph() {
  std::string pictures, meshes;
  for (const OutputFormat& format : kOutputFormats) {
    if (IsMesh(format)) {
      meshes += (meshes.empty() ? "" : ", ") + std::string(format.help);
      continue;
    }
    pictures += (pictures.empty() ? "." : ", .") + std::string(format.ending);
    if (&format == &DefaultOutputFormat()) pictures += msg::kSnapHelpNoEnding;
    pictures += std::string(" ") + format.help;
  }
  return FormatLine(msg::kSnapHelpFormatsFormat, pictures.c_str(), FormatList(IsAnimation, ".", "or").c_str(),
                    FormatList(IsMesh, ".", "or").c_str(), meshes.c_str());
}

// What the expression may hold, its functions from the language's table.
std::string ExpressionParagraph() {
  std::string names;
  for (const LanguageFunction& function : kLanguageFunctions)
    names += (names.empty() ? "" : " ") + std::string(function.name);
  return FormatLine(msg::kSnapHelpExpressionFormat, names.c_str());
}

}  // namespace

std::string SnapHelp() {
  return msg::kSnapHelpUsage + Paragraphs(std::string(msg::kSnapHelpIntro) + " " + FormatsParagraph()) + "\n" +
         OptionLines() + "\n" + Paragraphs(ExpressionParagraph() + "\n\n" + msg::kSnapHelpNotes);
}

std::string SnapOptionListing() {
  std::string lines;
  for (const OptionEntry& entry : kSnapOptions) {
    if (!entry.help) continue;
    const std::string letter = entry.letter != '\0' ? std::string("-") + entry.letter : "-";
    lines += std::string("--") + entry.name + " " + letter + " " + OptionValueWord(entry.value) + "\n";
  }
  return lines;
}

const char* OptionValueWord(OptionValue value) {
  switch (value) {
    case OptionValue::kNumber: return "number";
    case OptionValue::kWhole: return "whole";
    case OptionValue::kSize: return "size";
    case OptionValue::kRange: return "range";
    case OptionValue::kText: return "text";
    case OptionValue::kNone: break;
  }
  return "none";
}
