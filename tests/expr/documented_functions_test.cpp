// The picture command's help text, README, the viewer's man page and the fuzz
// dictionary each list the language's functions; each list must name exactly
// the compiler's.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "expr/functions.h"
#include "snap/cli/snap_help.h"
#include "tests/support/source_text.h"

namespace {

std::vector<std::string> Words(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The words between the first `open` and the `close` after it; the list may
// be wrapped over lines.
std::vector<std::string> WordsBetween(const std::string& text, const std::string& open, char close,
                                      const char* where) {
  const std::size_t begin = text.find(open);
  if (begin == std::string::npos) {
    ADD_FAILURE() << where << ": no \"" << open << "\"";
    return {};
  }
  const std::size_t from = begin + open.size();
  const std::size_t end = text.find(close, from);
  if (end == std::string::npos) {
    ADD_FAILURE() << where << ": no '" << close << "' after \"" << open << "\"";
    return {};
  }
  return Words(std::string_view(text).substr(from, end - from));
}

// "brackets and abs exp ... floor." in the paragraph on the expression.
std::vector<std::string> HelpTextFunctions() {
  return WordsBetween(SnapHelp(), "brackets and ", '.', "help text");
}

// "the functions `abs exp ... floor`" in the paragraph on the language.
std::vector<std::string> ReadmeFunctions() {
  return WordsBetween(ReadSource("README.md"), "the functions `", '`', "README.md");
}

// The tagged paragraph ".TP / .B functions": each function is the first word
// of a .B or .BR line, between the tag and the next macro that ends the
// paragraph; the other lines are commentary.
std::vector<std::string> ManPageFunctions() {
  std::istringstream in(ReadSource("man/tessellavoraquinth.1"));
  std::string line, previous;
  bool inside = false;
  std::vector<std::string> names;
  while (std::getline(in, line)) {
    if (!inside) {
      inside = previous == ".TP" && line == ".B functions";
      previous = line;
      continue;
    }
    const std::vector<std::string> words = Words(line);
    if (words.empty()) continue;
    if (words[0] == ".TP" || words[0] == ".PP" || words[0] == ".SS" || words[0] == ".SH") break;
    if ((words[0] == ".B" || words[0] == ".BR") && words.size() > 1) names.push_back(words[1]);
  }
  if (!inside) ADD_FAILURE() << "man page: no \".TP\" paragraph \".B functions\"";
  return names;
}

// The calls among the fuzz dictionary's entries: each value "name(".
std::vector<std::string> FuzzDictionaryFunctions() {
  std::istringstream in(ReadSource("tests/expr/fuzz.dict"));
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);) {
    const std::size_t open = line.find("=\"");
    if (line.empty() || line[0] == '#' || open == std::string::npos) continue;
    const std::string value = line.substr(open + 2, line.size() - open - 3);
    if (value.size() > 1 && value.back() == '(') names.push_back(value.substr(0, value.size() - 1));
  }
  return names;
}

std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

TEST(DocumentedFunctions, EachListNamesExactlyTheCompilersFunctions) {
  std::vector<std::string> table;
  for (const LanguageFunction& f : kLanguageFunctions) table.push_back(f.name);
  const std::vector<std::string> expected = Sorted(table);

  const struct {
    const char* where;
    std::vector<std::string> names;
  } lists[] = {
      {"the picture command's help text (text/snap_messages.h)", HelpTextFunctions()},
      {"README.md", ReadmeFunctions()},
      {"man/tessellavoraquinth.1", ManPageFunctions()},
      {"tests/expr/fuzz.dict", FuzzDictionaryFunctions()},
  };
  for (const auto& list : lists) {
    // Any order; a name missing, extra or listed twice fails.
    EXPECT_EQ(expected, Sorted(list.names)) << list.where;
  }
}

}  // namespace
