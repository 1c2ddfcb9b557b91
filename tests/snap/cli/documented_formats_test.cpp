// The picture command's formats as its help, README, its man page, the
// Debian package's description and the Windows README name them; each list
// must name exactly the format table's, so that a new format cannot reach
// the program without its documents.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "snap/output/output_format.h"
#include "snap/cli/snap_help.h"
#include "tests/support/source_text.h"

namespace {

// The text from the first `open` to the first `close` after it, exclusive;
// empty, with a failure, when either is missing.
std::string Between(const std::string& text, const std::string& open, const std::string& close,
                    const std::string& where) {
  const std::size_t begin = text.find(open);
  const std::size_t end = begin == std::string::npos ? begin : text.find(close, begin + open.size());
  if (end == std::string::npos) {
    ADD_FAILURE() << where << ": no \"" << open << "\" ... \"" << close << "\"";
    return "";
  }
  return text.substr(begin + open.size(), end - begin - open.size());
}

// Each match of pattern's first group, in order.
std::vector<std::string> Matches(const std::string& text, const std::string& pattern) {
  std::vector<std::string> found;
  const std::regex re(pattern);
  for (std::sregex_iterator m(text.begin(), text.end(), re), end; m != end; ++m) found.push_back((*m)[1]);
  return found;
}

std::vector<std::string> Sorted(std::vector<std::string> items) {
  std::sort(items.begin(), items.end());
  return items;
}

// The table's endings or names of the formats that pass keep, sorted.
std::vector<std::string> Table(bool (*keep)(const OutputFormat&), bool names) {
  std::vector<std::string> items;
  for (const OutputFormat& format : kOutputFormats) {
    if (keep(format)) items.push_back(names ? format.name : format.ending);
  }
  return Sorted(items);
}

bool Any(const OutputFormat&) { return true; }

struct List {
  const char* where;
  std::vector<std::string> items;
  std::vector<std::string> expected;
};

TEST(DocumentedFormats, EachListNamesExactlyTheTablesFormats) {
  // The help's paragraphs are wrapped: its words one blank apart, wherever
  // a line ends.
  const std::string help = std::regex_replace(SnapHelp(), std::regex("\n *"), " ");
  const std::string formatsHelp = Between(help, "OUTPUT's ending names the format:", "Any other ending", "--help");
  const std::string readme = ReadSource("README.md");
  const std::string readmeFormats =
      Between(readme, "The output's ending names the format", "Any other ending", "README.md");
  const std::string man = ReadSource("man/tessellavoraquinth-snap.1");
  const std::string manFormats = Between(man, "names the format, in any case:", "(see", "man page");
  const std::string windows = ReadSource("data/windows/README.txt");
  // An ending as each document writes it: ".png", "`.png`", ".B .png".
  const std::string ending = R"(\.([a-z0-9]+)\b)";
  const std::string name = R"(\b([A-Z][A-Za-z0-9]*[A-Z][A-Za-z0-9]*)\b)";

  const List lists[] = {
      {"--help: the pictures", Matches(Between(formatsHelp, "", "; with", "--help"), ending), Table(IsDrawn, false)},
      {"--help: the animations", Matches(Between(formatsHelp, "with --frames a", "is one", "--help"), ending),
       Table(IsAnimation, false)},
      {"--help: the meshes", Matches(Between(formatsHelp, "An OUTPUT ending in", "gets", "--help"), ending),
       Table(IsMesh, false)},
      {"README.md: the endings", Matches(readmeFormats, ending), Table(Any, false)},
      {"README.md: the animations' usage", Matches(Between(readme, "--frames N [options] EXPRESSION", "\n", "README.md"), ending),
       Table(IsAnimation, false)},
      {"README.md: the meshes", Matches(Between(readme, "\nAn OUTPUT ending in", "gets", "README.md"), ending),
       Table(IsMesh, false)},
      {"README.md: the picture command's formats",
       Matches(Between(readme, "writes the picture as", ". It needs", "README.md"), name), Table(IsDrawn, true)},
      {"man page: the endings", Matches(manFormats, ending), Table(Any, false)},
      {"man page: the animations' synopsis",
       Matches(Between(man, ".BI \\-\\-frames \" n\"\n.RI [ options ]\n.RB [ \\-\\- ]\n", "\n.SH", "man page"), ending),
       Table(IsAnimation, false)},
      {"man page: the meshes", Matches(Between(man, ".SS Meshes\n", "gets the evaluated", "man page"), ending),
       Table(IsMesh, false)},
      {"man page: its name", Matches(Between(man, ".SH NAME\n", "\n", "man page"), name), Table(Any, true)},
      {"data/windows/README.txt", Matches(Between(windows, "the picture command:", "from an", "Windows README"), name),
       Table(Any, true)},
  };
  for (const List& list : lists) {
    // Any order; a format missing, extra or named twice fails.
    EXPECT_EQ(list.expected, Sorted(list.items)) << list.where;
  }

  // The package's description names every format (in sentences of its own).
  const std::string control = ReadSource("debian/control");
  const std::string description = control.substr(std::min(control.find("\nDescription:"), control.size()));
  for (const OutputFormat& format : kOutputFormats) {
    EXPECT_TRUE(std::regex_search(description, std::regex(std::string("\\b") + format.name + "\\b")))
        << "debian/control does not name " << format.name;
  }
}

}  // namespace
