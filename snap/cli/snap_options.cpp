#include "snap/cli/snap_options.h"

#include <getopt.h>

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "scene/scene.h"
#include "scene/surface_model.h"
#include "scene/time_field.h"
#include "scene/viewport.h"
#include "snap/cli/format_line.h"
#include "snap/cli/option_table.h"
#include "snap/output/output_format.h"
#include "text/mesh_messages.h"
#include "text/snap_messages.h"

namespace {

// The whole text is one finite number. One too small for a double's
// precision (1e-320) is still a number, as near 0 as a double gets.
bool ReadNumber(const char* text, double* value) {
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text, &end);
  if (end == text || *end != '\0' || !std::isfinite(v)) return false;
  if (errno == ERANGE && std::fabs(v) >= 1.0) return false;  // beyond the largest double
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

bool ReadSize(const char* text, int* width, int* height, std::string* error) {
  const std::string s = text;
  const std::string::size_type x = s.find('x');
  long wv = 0, hv = 0;
  if (x == std::string::npos || !ReadWhole(s.substr(0, x).c_str(), 1, kSnapMaxSide, &wv) ||
      !ReadWhole(s.substr(x + 1).c_str(), 1, kSnapMaxSide, &hv)) {
    *error = FormatLine(msg::kSnapErrSizeFormat, kSnapMaxSide, text);
    return false;
  }
  *width = static_cast<int>(wv);
  *height = static_cast<int>(hv);
  return true;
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

// "LOW:HIGH", two numbers, LOW below HIGH.
bool ReadRange(const char* text, PlotRange* range) {
  const std::string s = text;
  const std::string::size_type colon = s.find(':');
  if (colon == std::string::npos) return false;
  double low = 0.0, high = 0.0;
  if (!ReadNumber(s.substr(0, colon).c_str(), &low) || !ReadNumber(s.substr(colon + 1).c_str(), &high) ||
      !(low < high) || !std::isfinite(high - low))
    return false;
  *range = PlotRange{low, high};
  return true;
}

bool ReadPlotRange(const std::string& name, const char* text, PlotRange* range, std::string* error) {
  if (ReadRange(text, range)) return true;
  *error = FormatLine(msg::kSnapErrRangeValueFormat, name.c_str(), text);
  return false;
}

bool ReadValueRange(const std::string& name, const char* text, ValueRange* range, std::string* error) {
  if (std::strcmp(text, "auto") == 0) {
    range->mode = RangeMode::kAuto;
    return true;
  }
  if (ReadRange(text, &range->range)) {
    range->mode = RangeMode::kGiven;
    return true;
  }
  *error = FormatLine(msg::kSnapErrAutoRangeValueFormat, name.c_str(), text);
  return false;
}

// UTF-8 without control characters, as one line of a picture can show it:
// no overlong form, no surrogate, nothing beyond U+10FFFF.
bool IsTitleText(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    int more = 0;
    unsigned long code = lead;
    if (lead >= 0xf0) {
      more = 3;
      code = lead & 0x07;
    } else if (lead >= 0xe0) {
      more = 2;
      code = lead & 0x0f;
    } else if (lead >= 0xc0) {
      more = 1;
      code = lead & 0x1f;
    } else if (lead >= 0x80) {
      return false;
    }
    if (i + more >= text.size() && more > 0) return false;
    for (int k = 1; k <= more; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xc0) != 0x80) return false;
      code = (code << 6) | (next & 0x3f);
    }
    static const unsigned long kLeast[4] = {0, 0x80, 0x800, 0x10000};
    if (code < kLeast[more] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return false;
    if (code < 0x20 || (code >= 0x7f && code < 0xa0)) return false;
    i += 1 + more;
  }
  return true;
}

bool ReadAny(const std::string& name, const char* text, double* value, std::string* error) {
  return ReadBounded(name, text, -HUGE_VAL, HUGE_VAL, value, error);
}

using Parsed = ParsedOptions;
using Name = const std::string&;
using Text = const char*;
using ErrorLine = std::string*;

// Every option once, in the order --help lists them.
constexpr OptionEntry kOptions[] = {
    {"time", 't', OptionValue::kNumber, "T", OptionScope::kAny,
     [](Text text, Name name, Parsed& p, ErrorLine error) {
       double t = 0.0;
       if (!ReadBounded(name, text, kTimeMin, kTimeMax, &t, error)) return false;
       p.options.time = TimeFieldValue(t);
       return true;
     },
     "the time t (default 0; %4$g..%5$g, kept in single precision as the viewer's Time field keeps it)"},
    {"size", 's', OptionValue::kSize, "WxH", OptionScope::kDrawn,
     [](Text text, Name, Parsed& p, ErrorLine error) {
       return ReadSize(text, &p.options.width, &p.options.height, error);
     },
     "the picture's size in pixels (default %1$dx%2$d, the viewer's viewport)"},
    {"spin", '\0', OptionValue::kNumber, "DEG", OptionScope::kDrawn,
     [](Text text, Name name, Parsed& p, ErrorLine error) { return ReadAny(name, text, &p.options.spin, error); },
     "turn about the model's z axis (default %6$g)"},
    {"tilt", '\0', OptionValue::kNumber, "DEG", OptionScope::kDrawn,
     [](Text text, Name name, Parsed& p, ErrorLine error) { return ReadAny(name, text, &p.options.tilt, error); },
     "tilt about the screen's x axis (default %7$g; 0 looks straight down, -90 from the side)"},
    {"zoom", '\0', OptionValue::kNumber, "Z", OptionScope::kDrawn,
     [](Text text, Name name, Parsed& p, ErrorLine error) {
       return ReadBounded(name, text, kSnapZoomMin, kSnapZoomMax, &p.options.zoom, error);
     },
     "magnification (default 1, %8$g..%9$g)"},
    {"perspective", '\0', OptionValue::kNone, nullptr, OptionScope::kDrawn,
     [](Text, Name, Parsed& p, ErrorLine) { return p.options.perspective = true; },
     "perspective projection (%3$g degrees field of view) instead of orthographic"},
    {"frames", '\0', OptionValue::kWhole, "N", OptionScope::kAny,
     [](Text text, Name, Parsed& p, ErrorLine error) {
       return ReadCount(text, 1, kSnapMaxFrames, msg::kSnapErrFramesFormat, &p.options.frames, error);
     },
     "N pictures (1..%11$d) OUTPUT-0000.png, OUTPUT-0001.png, ... at t = T, T + S, ..., each time as "
     "the playing viewer takes it; for %18$s one animation of N frames"},
    {"step", '\0', OptionValue::kNumber, "S", OptionScope::kAny,
     [](Text text, Name name, Parsed& p, ErrorLine error) { return ReadAny(name, text, &p.options.step, error); },
     "the time S between frames (default %10$g)"},
    {"fps", '\0', OptionValue::kNumber, "F", OptionScope::kAnimation,
     [](Text text, Name name, Parsed& p, ErrorLine error) {
       return ReadBounded(name, text, kSnapMinFps, kSnapMaxFps, &p.options.fps, error);
     },
     "an animation's frames a second (default %12$g, %13$g..%14$g); GIF keeps 100/F hundredths, WebP "
     "1000/F ms, each rounded"},
    {"samples", '\0', OptionValue::kWhole, "N", OptionScope::kPixels,
     [](Text text, Name, Parsed& p, ErrorLine error) {
       return ReadCount(text, 1, kSnapMaxSamples, msg::kSnapErrSamplesFormat, &p.options.samples, error);
     },
     "N drawings a pixel, averaged, for smooth edges (default 1, the viewer's pixels; 1..%15$d)"},
    {"colorbar", '\0', OptionValue::kNone, nullptr, OptionScope::kDrawn,
     [](Text, Name, Parsed& p, ErrorLine) { return p.options.colorbar = true; },
     "the colour ramp as a bar at the right, its values labelled"},
    {"xrange", '\0', OptionValue::kRange, "A:B", OptionScope::kAny,
     [](Text text, Name name, Parsed& p, ErrorLine error) { return ReadPlotRange(name, text, &p.options.xRange, error); },
     "x runs over A..B (default -1:1); the mesh keeps its nodes and the picture its square, and mesh "
     "files hold the real x"},
    {"yrange", '\0', OptionValue::kRange, "C:D", OptionScope::kAny,
     [](Text text, Name name, Parsed& p, ErrorLine error) { return ReadPlotRange(name, text, &p.options.yRange, error); },
     "y runs over C..D (default -1:1), as --xrange"},
    {"zrange", '\0', OptionValue::kRange, "A:B|auto", OptionScope::kDrawn,
     [](Text text, Name name, Parsed& p, ErrorLine error) { return ReadValueRange(name, text, &p.options.zRange, error); },
     "values A..B drawn at the viewer's heights -1..1, the surface cut off beyond them; auto: the "
     "finite values' least and greatest over all the frames (default: each value its own height)"},
    {"crange", '\0', OptionValue::kRange, "A:B|auto", OptionScope::kDrawn,
     [](Text text, Name name, Parsed& p, ErrorLine error) { return ReadValueRange(name, text, &p.options.cRange, error); },
     "the values the colour ramp and the colour bar span (default -1:1); auto as for --zrange"},
    {"palette", '\0', OptionValue::kText, "NAME", OptionScope::kDrawn,
     [](Text text, Name, Parsed& p, ErrorLine error) {
       p.options.palette = ColorMapNamed(text);
       if (p.options.palette) return true;
       *error = FormatLine(msg::kSnapErrPaletteFormat, ColorMapNames().c_str(), text);
       return false;
     },
     "the colours of the surface and the colour bar: %20$s (default viewer, the viewer's ramp)"},
    {"axes", '\0', OptionValue::kNone, nullptr, OptionScope::kDrawn,
     [](Text, Name, Parsed& p, ErrorLine) { return p.options.axes = true; },
     "a box round the surface, ticks at round steps numbered in the real x, y and z, the surface "
     "hiding what lies behind it"},
    {"title", '\0', OptionValue::kText, "TEXT", OptionScope::kDrawn,
     [](Text text, Name, Parsed& p, ErrorLine error) {
       p.options.title = text;
       if (IsTitleText(p.options.title)) return true;
       *error = msg::kSnapErrTitleFormat;
       return false;
     },
     "TEXT (UTF-8) centred above the surface"},
    {"transparent", '\0', OptionValue::kNone, nullptr, OptionScope::kAlpha,
     [](Text, Name, Parsed& p, ErrorLine) { return p.options.transparent = true; },
     "the background transparent (alpha 0; %19$s)"},
    {"nodes", '\0', OptionValue::kWhole, "N", OptionScope::kAny,
     [](Text text, Name, Parsed& p, ErrorLine error) {
       return ReadCount(text, 3, kSnapMaxNodes, msg::kMeshErrNodesFormat, &p.options.nodes, error, true);
     },
     "a mesh of N x N nodes (N odd, 3..%17$d; default %16$d, the viewer's), for pictures and mesh "
     "files alike"},
    {"solid", '\0', OptionValue::kNumber, "BASE", OptionScope::kMesh,
     [](Text text, Name name, Parsed& p, ErrorLine error) {
       p.options.solid = true;
       return ReadAny(name, text, &p.options.base, error);
     },
     "close a mesh file's surface into a solid down to z = BASE, for printing; every value must lie "
     "above BASE"},
    {"scale", '\0', OptionValue::kNumber, "S", OptionScope::kMesh,
     [](Text text, Name name, Parsed& p, ErrorLine error) {
       if (!ReadAny(name, text, &p.options.scale, error)) return false;
       if (p.options.scale > 0.0) return true;
       *error = FormatLine(msg::kSnapErrScaleFormat, text);
       return false;
     },
     "a mesh file's coordinates times S (default 1), as millimetres a unit for a slicer: the default "
     "surface is then 2*S wide"},
    {"check", '\0', OptionValue::kNone, nullptr, OptionScope::kAny,
     [](Text, Name, Parsed& p, ErrorLine) { return p.options.check = true; },
     "print how the compiler reads the expression, every operation bracketed, its postfix and "
     "variables, with a warning for each - or / chain read from the right; write no file (OUTPUT may "
     "be left out)"},
    {"quiet", 'q', OptionValue::kNone, nullptr, OptionScope::kAny,
     [](Text, Name, Parsed& p, ErrorLine) { return p.options.quiet = true; },
     "write none of the compiler's lines to standard output"},
    {"help", 'h', OptionValue::kNone, nullptr, OptionScope::kAny,
     [](Text, Name, Parsed& p, ErrorLine) { return p.help = true; }, "show this text and exit"},
    {"version", '\0', OptionValue::kNone, nullptr, OptionScope::kAny,
     [](Text, Name, Parsed& p, ErrorLine) { return p.version = true; }, "show the version and exit"},
    // For the bash completion: what each option takes, one line each.
    {"list-options", '\0', OptionValue::kNone, nullptr, OptionScope::kAny,
     [](Text, Name, Parsed& p, ErrorLine) { return p.listOptions = true; }, nullptr},
};

// What getopt_long returns for an entry: its letter, or 256 + its index.
constexpr int kLongCode = 256;

int CodeOf(std::size_t index) {
  return kOptions[index].letter != '\0' ? kOptions[index].letter : kLongCode + static_cast<int>(index);
}

// The entry getopt_long's code stands for; null for none.
const OptionEntry* EntryOf(int code) {
  for (std::size_t i = 0; i < std::size(kOptions); ++i) {
    if (CodeOf(i) == code) return &kOptions[i];
  }
  return nullptr;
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
  for (std::size_t i = 0; i < std::size(kOptions); ++i) {
    const OptionEntry& entry = kOptions[i];
    const bool takesValue = entry.value != OptionValue::kNone;
    tables.longOptions.push_back({entry.name, takesValue ? required_argument : no_argument, nullptr, CodeOf(i)});
    if (entry.letter != '\0') {
      tables.shortOptions += entry.letter;
      if (takesValue) tables.shortOptions += ':';
    }
  }
  tables.longOptions.push_back({nullptr, 0, nullptr, 0});
  return tables;
}

// After getopt_long's '?'. A long option always takes its whole argument,
// so that is the argument just passed; a short one may sit inside a
// cluster and is named by its letter. optopt is an option's own code only
// for a long one given a value it takes none of (a missing value is ':').
std::string UnknownOptionError(int argc, char** argv, const std::string& lastArgument) {
  if (EntryOf(optopt)) return msg::kSnapErrNoValueTaken + lastArgument;
  // "-.gif": standard output in another format, which it does not take.
  for (int i = 1; optopt == '.' && i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    const std::string word = argv[i];
    if (word.compare(0, 2, "-.") == 0 && OutputFormatOf(word)) {
      return FormatLine(msg::kSnapErrStandardOutputFormat, word.c_str(), DefaultOutputFormat().name);
    }
  }
  if (optopt != 0) return msg::kSnapErrUnknownOption + std::string("-") + static_cast<char>(optopt);
  return msg::kSnapErrUnknownOption + lastArgument.substr(0, lastArgument.find('='));
}

SnapCommand Error(const std::string& line) {
  SnapCommand command;
  command.request = SnapRequest::kError;
  command.error = line;
  return command;
}

// The error line when the option given cannot do what it does for the
// output's format; empty when it can.
std::string OutOfScope(const OptionEntry& entry, const OutputFormat& format, const SnapOptions& o) {
  const std::string name = std::string("--") + entry.name;
  switch (entry.scope) {
    case OptionScope::kAny: break;
    case OptionScope::kDrawn:
      if (!IsDrawn(format))
        return FormatLine(msg::kSnapErrPictureOnlyFormat, name.c_str(),
                          FormatList(IsDrawn, ".", "or").c_str(), format.name);
      break;
    case OptionScope::kPixels:
      if (!IsPixels(format))
        return FormatLine(msg::kSnapErrPictureOnlyFormat, name.c_str(),
                          FormatList(IsPixels, ".", "or").c_str(), format.name);
      break;
    case OptionScope::kAlpha:
      if (!format.alpha)
        return FormatLine(msg::kSnapErrAlphaFormat, name.c_str(),
                          FormatList([](const OutputFormat& f) { return f.alpha; }, "OUTPUT.", "or").c_str(),
                          format.name);
      break;
    case OptionScope::kAnimation:
      if (o.frames == 0 || !IsAnimation(format))
        return FormatLine(msg::kSnapErrAnimationOnlyFormat, name.c_str(),
                          FormatList(IsAnimation, "OUTPUT.", "or").c_str());
      break;
    case OptionScope::kMesh:
      if (!IsMesh(format))
        return FormatLine(msg::kMeshErrMeshOnlyFormat, name.c_str(), FormatList(IsMesh, ".", "or").c_str());
      break;
  }
  return "";
}

// A name that can only be a folder's: its last part empty, "." or "..".
bool NamesFolder(const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
  return last.empty() || last == "." || last == "..";
}

}  // namespace

const OptionEntry* OptionList::begin() const { return std::begin(kOptions); }
const OptionEntry* OptionList::end() const { return std::end(kOptions); }

SnapCommand ParseSnapCommand(int argc, char** argv) {
  ParsedOptions parsed;
  SnapOptions& o = parsed.options;
  o.width = kViewportWidth;
  o.height = kViewportHeight;
  o.spin = kStartSpin;
  o.tilt = kStartTilt;
  o.step = kTimeStep;
  o.nodes = 2 * kSurfaceHalfDivisions + 1;
  // Which entries were given, for their scope.
  bool given[std::size(kOptions)] = {};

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
    const OptionEntry* entry = EntryOf(code);
    if (entry) {
      // The option as the user named it, for messages: a long one by its
      // index, a short one (perhaps one of a cluster) by its letter.
      const std::string name = index >= 0 ? std::string("--") + kOptions[index].name
                                          : std::string("-") + static_cast<char>(code);
      given[entry - kOptions] = true;
      if (entry->read(optarg, name, parsed, &error)) continue;
    } else if (code == ':') {  // the last argument, so getopt_long has moved past it
      // A value given to an option that takes none is '?' to glibc, but
      // ':' to mingw-w64's getopt_long, from the BSDs.
      const OptionEntry* named = EntryOf(optopt);
      const bool takesNone = named && named->value == OptionValue::kNone;
      error = (takesNone ? msg::kSnapErrNoValueTaken : msg::kSnapErrMissingValue) + std::string(argv[optind - 1]);
    } else {  // '?'
      error = UnknownOptionError(argc, argv, argv[optind - 1]);
    }
    return Error(error + msg::kSnapTryHelp);
  }
  SnapCommand command;
  command.options = o;
  // Help and version win over anything missing, as users expect.
  if (parsed.help) {
    command.request = SnapRequest::kHelp;
    return command;
  }
  if (parsed.version) {
    command.request = SnapRequest::kVersion;
    return command;
  }
  if (parsed.listOptions) {
    command.request = SnapRequest::kListOptions;
    return command;
  }
  const int operands = argc - optind;
  // --check writes nothing, so it needs no OUTPUT.
  if (operands < (o.check ? 1 : 2)) return Error(std::string(msg::kSnapErrArguments) + msg::kSnapTryHelp);
  if (operands > 2) return Error(msg::kSnapErrExtraArgument + std::string(argv[optind + 2]));
  command.options.expression = argv[optind];
  if (operands == 2) command.options.output = argv[optind + 1];
  const std::string& output = command.options.output;
  // --check writes nothing, so its OUTPUT, if any, is not looked at.
  if (o.check) {
    command.request = SnapRequest::kRender;
    return command;
  }
  if (output.empty()) return Error(msg::kSnapErrEmptyOutput);
  const OutputFormat* format = OutputFormatOf(output);
  if (!format) {
    return Error(FormatLine(msg::kSnapErrEndingFormat, output.c_str(),
                            FormatList([](const OutputFormat&) { return true; }, ".", "and").c_str(),
                            DefaultOutputFormat().name));
  }
  if (!format->available) return Error(FormatLine(msg::kSnapErrUnavailableFormat, output.c_str(), format->name));
  for (std::size_t i = 0; i < std::size(kOptions); ++i) {
    const std::string refusal = given[i] ? OutOfScope(kOptions[i], *format, o) : "";
    if (!refusal.empty()) return Error(refusal);
  }
  // Numbered files are named after OUTPUT, which a folder's name cannot be,
  // as it cannot be the name of one file.
  if (o.frames > 0 && !IsAnimation(*format) && NamesFolder(output))
    return Error(FormatLine(msg::kSnapErrWriteFormat, output.c_str(), std::strerror(EISDIR)));
  command.request = SnapRequest::kRender;
  return command;
}

std::vector<double> FrameTimes(const SnapOptions& o, int* firstHeld) {
  const int count = o.frames > 0 ? o.frames : 1;
  std::vector<double> times;
  times.reserve(static_cast<std::size_t>(count));
  int held = -1;
  double time = o.time;
  for (int k = 0; k < count; ++k) {
    // Each later frame's time as the playing viewer takes it through the
    // Time field, which holds it at its limits.
    if (k > 0) {
      const double next = time + o.step;
      time = TimeFieldValue(next);
      if (held < 0 && (next > kTimeMax || next < kTimeMin)) held = k;
    }
    times.push_back(time);
  }
  if (firstHeld) *firstHeld = held;
  return times;
}
