#include "snap/cli/snap_options.h"

#include <getopt.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "scene/scene.h"
#include "scene/surface_model.h"
#include "scene/time_field.h"
#include "scene/viewport.h"
#include "snap/cli/format_line.h"
#include "snap/output/output_format.h"
#include "text/mesh_messages.h"
#include "text/snap_messages.h"
#include "view/model_view.h"

namespace {

// Zoom Z shows the camera's scale 1 / Z, so its limits are the scale's.
constexpr double kZoomMin = 1.0 / kScaleMax;
constexpr double kZoomMax = 1.0 / kScaleMin;

// Codes of the options without a short form; the others' code is their letter.
enum LongOnly {
  kSpin = 256, kTilt, kZoom, kPerspective, kFrames, kStep, kVersion,
  kFps, kSamples, kColorbar, kTransparent, kNodes, kSolid, kCheck
};

// Every option once, in the order --help lists them; the parser's tables and
// the help's option lines are made from it.
struct OptionEntry {
  const char* name;      // the long form, without "--"
  int code;              // what getopt_long returns for it: its letter, or a LongOnly
  const char* argument;  // the value's name in the help; null: takes no value
  // Its lines in the help, a '\n' between them. A printf format of
  // SnapHelp's values, by number: 1 width and 2 height of the viewport,
  // 3 field of view, 4 lowest and 5 highest time, 6 spin, 7 tilt, 8 lowest
  // and 9 highest zoom, 10 time step, 11 highest frame count, 12 default,
  // 13 lowest and 14 highest frames a second, 15 most samples, 16 the
  // viewer's and 17 the highest node count on a side. Each must be
  // used by some entry: numbered printf arguments may not skip one.
  const char* help;
};

constexpr OptionEntry kOptions[] = {
    {"time", 't', "T",
     "the time t (default 0; %4$g..%5$g, kept in single\n"
     "precision as the viewer's Time field keeps it)"},
    {"size", 's', "WxH",
     "the picture's size in pixels (default %1$dx%2$d, the viewer's\n"
     "viewport)"},
    {"spin", kSpin, "DEG", "turn about the model's z axis (default %6$g)"},
    {"tilt", kTilt, "DEG",
     "tilt about the screen's x axis (default %7$g; 0 looks straight\n"
     "down, -90 from the side)"},
    {"zoom", kZoom, "Z", "magnification (default 1, %8$g..%9$g)"},
    {"perspective", kPerspective, nullptr,
     "perspective projection (%3$g degrees field of view) instead\n"
     "of orthographic"},
    {"frames", kFrames, "N",
     "N pictures (1..%11$d) OUTPUT-0000.png, OUTPUT-0001.png, ...\n"
     "at t = T, T + S, ..., each time as the playing viewer takes it;\n"
     "for OUTPUT.gif or OUTPUT.webp one animation of N frames"},
    {"step", kStep, "S", "the time S between frames (default %10$g)"},
    {"fps", kFps, "F",
     "an animation's frames a second (default %12$g, %13$g..%14$g); GIF\n"
     "keeps 100/F hundredths, WebP 1000/F ms, each rounded"},
    {"samples", kSamples, "N",
     "N drawings a pixel, averaged, for smooth edges (default 1,\n"
     "the viewer's pixels; 1..%15$d)"},
    {"colorbar", kColorbar, nullptr, "the colour ramp as a bar at the right, its values labelled"},
    {"transparent", kTransparent, nullptr, "the background transparent (alpha 0; PNG and WebP)"},
    {"nodes", kNodes, "N",
     "a mesh of N x N nodes (N odd, 3..%17$d; default %16$d, the\n"
     "viewer's), for pictures and mesh files alike"},
    {"solid", kSolid, "BASE",
     "close a mesh file's surface into a solid down to z = BASE,\n"
     "for printing; every value must lie above BASE"},
    {"check", kCheck, nullptr,
     "print how the compiler reads the expression, every operation\n"
     "bracketed, its postfix and variables, with a warning for each\n"
     "- or / chain read from the right; write no file (OUTPUT may\n"
     "be left out)"},
    {"quiet", 'q', nullptr, "write none of the compiler's lines to standard output"},
    {"help", 'h', nullptr, "show this text and exit"},
    {"version", kVersion, nullptr, "show the version and exit"},
};

bool HasLetter(const OptionEntry& entry) { return entry.code < 256; }

bool IsOptionCode(int code) {
  for (const OptionEntry& entry : kOptions) {
    if (entry.code == code) return true;
  }
  return false;
}

bool TakesNoValue(int code) {
  for (const OptionEntry& entry : kOptions) {
    if (entry.code == code) return entry.argument == nullptr;
  }
  return false;
}

// kOptions as getopt_long reads them. The long ones keep the table's order,
// so the index getopt_long returns is the entry's.
struct GetoptTables {
  std::vector<option> longOptions;
  std::string shortOptions;
};

GetoptTables MakeGetoptTables() {
  GetoptTables tables;
  // ':' first: a missing value is reported as ':', not by getopt itself.
  tables.shortOptions = ":";
  for (const OptionEntry& entry : kOptions) {
    const int hasArg = entry.argument ? required_argument : no_argument;
    tables.longOptions.push_back({entry.name, hasArg, nullptr, entry.code});
    if (HasLetter(entry)) {
      tables.shortOptions += static_cast<char>(entry.code);
      if (entry.argument) tables.shortOptions += ':';
    }
  }
  tables.longOptions.push_back({nullptr, 0, nullptr, 0});
  return tables;
}

// "  -t, --time T" or "      --spin DEG": the option as the help names it.
std::string HelpLabel(const OptionEntry& entry) {
  std::string label = HasLetter(entry) ? std::string("  -") + static_cast<char>(entry.code) + ", "
                                       : std::string(6, ' ');
  label += std::string("--") + entry.name;
  if (entry.argument) label += std::string(" ") + entry.argument;
  return label;
}

// The help's option lines, still a printf format: each entry's first line
// beside its label, the others under it, all in one column two spaces right
// of the longest label.
std::string HelpOptionsFormat() {
  std::string::size_type column = 0;
  for (const OptionEntry& entry : kOptions) column = std::max(column, HelpLabel(entry).size() + 2);
  std::string lines;
  for (const OptionEntry& entry : kOptions) {
    std::string label = HelpLabel(entry);
    label.resize(column, ' ');
    lines += label;
    for (const char* c = entry.help; *c != '\0'; ++c) {
      lines += *c;
      if (*c == '\n') lines += std::string(column, ' ');
    }
    lines += '\n';
  }
  return lines;
}

// The whole text is one finite number.
bool ReadNumber(const char* text, double* value) {
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text, &end);
  if (end == text || *end != '\0' || errno == ERANGE || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

// The whole text is a decimal whole number within [low, high].
bool ReadWhole(const char* text, long low, long high, long* value) {
  if (*text < '0' || *text > '9') return false;  // no sign, no blank
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text, &end, 10);
  if (*end != '\0' || errno == ERANGE || v < low || v > high) return false;
  *value = v;
  return true;
}

// A whole number from low to max (odd only, when asked) into *out; else
// the error line of format, which names max and the text.
bool ReadCount(const char* text, long low, int max, const char* format, int* out, std::string* error,
               bool odd = false) {
  long n = 0;
  if (ReadWhole(text, low, max, &n) && (!odd || n % 2 == 1)) {
    *out = static_cast<int>(n);
    return true;
  }
  *error = FormatLine(format, max, text);
  return false;
}

bool ReadSize(const char* text, int* width, int* height) {
  std::string s = text;
  const std::string::size_type x = s.find('x');
  if (x == std::string::npos) return false;
  const std::string w = s.substr(0, x), h = s.substr(x + 1);
  long wv = 0, hv = 0;
  if (!ReadWhole(w.c_str(), 1, kSnapMaxSide, &wv) || !ReadWhole(h.c_str(), 1, kSnapMaxSide, &hv))
    return false;
  *width = static_cast<int>(wv);
  *height = static_cast<int>(hv);
  return true;
}

// After getopt_long's '?'. A long option always takes its whole argument,
// so that is the argument just passed; a short one may sit inside a
// cluster and is named by its letter. optopt is an option's own code only
// for a long one given a value it takes none of (a missing value is ':').
std::string UnknownOptionError(const std::string& lastArgument) {
  if (IsOptionCode(optopt)) return msg::kSnapErrNoValueTaken + lastArgument;
  if (optopt != 0) return msg::kSnapErrUnknownOption + std::string("-") + static_cast<char>(optopt);
  return msg::kSnapErrUnknownOption + lastArgument.substr(0, lastArgument.find('='));
}

SnapCommand Error(const std::string& line) {
  SnapCommand command;
  command.request = SnapRequest::kError;
  command.error = line;
  return command;
}

// A number option within [low, high]; the error line otherwise.
bool ReadBounded(const std::string& name, const char* text, double low, double high,
                 double* value, std::string* error) {
  double v = 0.0;
  if (!ReadNumber(text, &v)) {
    *error = FormatLine(msg::kSnapErrNumberFormat, name.c_str(), text);
    return false;
  }
  if (v < low || v > high) {
    *error = FormatLine(msg::kSnapErrRangeFormat, name.c_str(), low, high, text);
    return false;
  }
  *value = v;
  return true;
}

}  // namespace

SnapCommand ParseSnapCommand(int argc, char** argv) {
  SnapCommand command;
  SnapOptions& o = command.options;
  o.width = kViewportWidth;
  o.height = kViewportHeight;
  o.spin = kStartSpin;
  o.tilt = kStartTilt;
  o.step = kTimeStep;
  o.nodes = 2 * kSurfaceHalfDivisions + 1;
  bool help = false, version = false;

  // getopt_long keeps its place in globals; start from the first argument
  // so that every call reads its own argv.
  optind = 0;
  opterr = 0;
  const GetoptTables tables = MakeGetoptTables();
  std::string error;
  for (;;) {
    int index = -1;
    const int code = getopt_long(argc, argv, tables.shortOptions.c_str(), tables.longOptions.data(),
                                 &index);
    if (code == -1) break;
    // The option as the user named it, for messages: a long one by its
    // index, a short one (perhaps one of a cluster) by its letter.
    const std::string name = index >= 0 ? std::string("--") + kOptions[index].name
                                        : std::string("-") + static_cast<char>(code);
    bool ok = true;
    switch (code) {
      case 't': {
        double t = 0.0;
        ok = ReadBounded(name, optarg, kTimeMin, kTimeMax, &t, &error);
        if (ok) o.time = TimeFieldValue(t);
        break;
      }
      case 's':
        ok = ReadSize(optarg, &o.width, &o.height);
        if (!ok) error = FormatLine(msg::kSnapErrSizeFormat, kSnapMaxSide, optarg);
        break;
      case kSpin: ok = ReadBounded(name, optarg, -HUGE_VAL, HUGE_VAL, &o.spin, &error); break;
      case kTilt: ok = ReadBounded(name, optarg, -HUGE_VAL, HUGE_VAL, &o.tilt, &error); break;
      case kZoom: ok = ReadBounded(name, optarg, kZoomMin, kZoomMax, &o.zoom, &error); break;
      case kPerspective: o.perspective = true; break;
      case kFrames: ok = ReadCount(optarg, 1, kSnapMaxFrames, msg::kSnapErrFramesFormat, &o.frames, &error); break;
      case kStep: ok = ReadBounded(name, optarg, -HUGE_VAL, HUGE_VAL, &o.step, &error); break;
      case kFps: ok = ReadBounded(name, optarg, kSnapMinFps, kSnapMaxFps, &o.fps, &error); break;
      case kSamples: ok = ReadCount(optarg, 1, kSnapMaxSamples, msg::kSnapErrSamplesFormat, &o.samples, &error); break;
      case kColorbar: o.colorbar = true; break;
      case kTransparent: o.transparent = true; break;
      case kNodes: ok = ReadCount(optarg, 3, kSnapMaxNodes, msg::kMeshErrNodesFormat, &o.nodes, &error, true); break;
      case kSolid:
        o.solid = true;
        ok = ReadBounded(name, optarg, -HUGE_VAL, HUGE_VAL, &o.base, &error);
        break;
      case kCheck: o.check = true; break;
      case 'q': o.quiet = true; break;
      case 'h': help = true; break;
      case kVersion: version = true; break;
      case ':':  // the last argument, so getopt_long has moved past it
        ok = false;
        // A value given to an option that takes none is '?' to glibc, but
        // ':' to mingw-w64's getopt_long, from the BSDs.
        error = (TakesNoValue(optopt) ? msg::kSnapErrNoValueTaken : msg::kSnapErrMissingValue) +
                std::string(argv[optind - 1]);
        break;
      default:  // '?'
        ok = false;
        error = UnknownOptionError(argv[optind - 1]);
        break;
    }
    if (!ok) return Error(error + msg::kSnapTryHelp);
  }
  // Help and version win over anything missing, as users expect.
  if (help) {
    command.request = SnapRequest::kHelp;
    return command;
  }
  if (version) {
    command.request = SnapRequest::kVersion;
    return command;
  }
  const int operands = argc - optind;
  // --check writes nothing, so it needs no OUTPUT.
  if (operands < (o.check ? 1 : 2)) return Error(std::string(msg::kSnapErrArguments) + msg::kSnapTryHelp);
  if (operands > 2) return Error(msg::kSnapErrExtraArgument + std::string(argv[optind + 2]));
  o.expression = argv[optind];
  if (operands == 2) o.output = argv[optind + 1];
  // --check writes nothing, so its OUTPUT, if any, is not looked at.
  if (o.check) {
    command.request = SnapRequest::kRender;
    return command;
  }
  if (o.output.empty()) return Error(msg::kSnapErrEmptyOutput);
  OutputFormat format = OutputFormat::kPng;
  if (!OutputFormatOf(o.output, &format)) return Error(FormatLine(msg::kSnapErrEndingFormat, o.output.c_str()));
  const bool animation = o.frames > 0 && (format == OutputFormat::kGif || format == OutputFormat::kWebp);
  if (o.fps > 0 && !animation) return Error(msg::kSnapErrFpsAlone);
  if (o.transparent && format == OutputFormat::kGif) return Error(msg::kSnapErrTransparentGif);
  if (o.solid && !IsMeshFormat(format)) return Error(msg::kMeshErrSolidPicture);
  command.request = SnapRequest::kRender;
  return command;
}

std::string SnapHelp() {
  // The values the option lines name by number ("%4$g": the fourth), each
  // formatted on its own: numbered printf arguments are POSIX's, and
  // Windows' printf has none.
  const std::string values[] = {
      FormatLine("%d", kViewportWidth), FormatLine("%d", kViewportHeight), FormatLine("%g", kStartFovy),
      FormatLine("%g", static_cast<double>(kTimeMin)), FormatLine("%g", static_cast<double>(kTimeMax)),
      FormatLine("%g", kStartSpin), FormatLine("%g", kStartTilt), FormatLine("%g", kZoomMin),
      FormatLine("%g", kZoomMax), FormatLine("%g", kTimeStep), FormatLine("%d", kSnapMaxFrames),
      FormatLine("%g", kSnapDefaultFps), FormatLine("%g", kSnapMinFps), FormatLine("%g", kSnapMaxFps),
      FormatLine("%d", kSnapMaxSamples), FormatLine("%d", 2 * kSurfaceHalfDivisions + 1),
      FormatLine("%d", kSnapMaxNodes)};
  const std::string format = HelpOptionsFormat();
  std::string options;
  for (std::size_t i = 0; i < format.size(); ++i) {
    // "%N$c": the Nth value, whose conversion c the list above has made.
    std::size_t end = i + 1;
    std::size_t number = 0;
    while (end < format.size() && format[end] >= '0' && format[end] <= '9')
      number = number * 10 + static_cast<std::size_t>(format[end++] - '0');
    if (format[i] == '%' && end + 1 < format.size() && format[end] == '$' && number >= 1 &&
        number <= std::size(values)) {
      options += values[number - 1];
      i = end + 1;
    } else {
      options += format[i];
    }
  }
  return msg::kSnapHelpUsage + options + msg::kSnapHelpNotes;
}

std::string SequenceFrameName(const std::string& output, int index) {
  char number[16];
  std::snprintf(number, sizeof number, "-%04d", index);
  const std::string ending = ".png";
  if (output.size() > ending.size() &&
      output.compare(output.size() - ending.size(), ending.size(), ending) == 0) {
    return output.substr(0, output.size() - ending.size()) + number + ending;
  }
  return output + number;
}
