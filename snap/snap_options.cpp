#include "snap/snap_options.h"

#include <getopt.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "scene/scene.h"
#include "scene/time_field.h"
#include "scene/viewport.h"
#include "text/snap_messages.h"
#include "view/model_view.h"

namespace {

// Zoom Z shows the camera's scale 1 / Z, so its limits are the scale's.
constexpr double kZoomMin = 1.0 / kScaleMax;
constexpr double kZoomMax = 1.0 / kScaleMin;

// Options without a short form.
enum LongOnly { kSpin = 256, kTilt, kZoom, kPerspective, kFrames, kStep, kVersion };

const option kLongOptions[] = {
    {"time", required_argument, nullptr, 't'},
    {"size", required_argument, nullptr, 's'},
    {"spin", required_argument, nullptr, kSpin},
    {"tilt", required_argument, nullptr, kTilt},
    {"zoom", required_argument, nullptr, kZoom},
    {"perspective", no_argument, nullptr, kPerspective},
    {"frames", required_argument, nullptr, kFrames},
    {"step", required_argument, nullptr, kStep},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};
// ':' first: a missing value is reported as ':', not by getopt itself.
constexpr char kShortOptions[] = ":t:s:h";

// One error line from its printf format; a longer one is cut short.
template <typename... Values>
std::string Format(const char* format, Values... values) {
  char line[512];
  std::snprintf(line, sizeof line, format, values...);
  return line;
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
// cluster and is named by its letter. 'h' is known as a short option, so
// with it optopt names the long --help.
std::string UnknownOptionError(const std::string& lastArgument) {
  if (optopt == 'h' || optopt >= 256) return msg::kSnapErrNoValueTaken + lastArgument;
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
    *error = Format(msg::kSnapErrNumberFormat, name.c_str(), text);
    return false;
  }
  if (v < low || v > high) {
    *error = Format(msg::kSnapErrRangeFormat, name.c_str(), low, high, text);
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
  bool help = false, version = false;

  // getopt_long keeps its place in globals; start from the first argument
  // so that every call reads its own argv.
  optind = 0;
  opterr = 0;
  std::string error;
  for (;;) {
    int index = -1;
    const int code = getopt_long(argc, argv, kShortOptions, kLongOptions, &index);
    if (code == -1) break;
    // The option as the user named it, for messages: a long one by its
    // index, a short one (perhaps one of a cluster) by its letter.
    const std::string name = index >= 0 ? std::string("--") + kLongOptions[index].name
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
        if (!ok) error = Format(msg::kSnapErrSizeFormat, kSnapMaxSide, optarg);
        break;
      case kSpin: ok = ReadBounded(name, optarg, -HUGE_VAL, HUGE_VAL, &o.spin, &error); break;
      case kTilt: ok = ReadBounded(name, optarg, -HUGE_VAL, HUGE_VAL, &o.tilt, &error); break;
      case kZoom: ok = ReadBounded(name, optarg, kZoomMin, kZoomMax, &o.zoom, &error); break;
      case kPerspective: o.perspective = true; break;
      case kFrames: {
        long n = 0;
        ok = ReadWhole(optarg, 1, kSnapMaxFrames, &n);
        if (ok) {
          o.frames = static_cast<int>(n);
        } else {
          error = Format(msg::kSnapErrFramesFormat, kSnapMaxFrames, optarg);
        }
        break;
      }
      case kStep: ok = ReadBounded(name, optarg, -HUGE_VAL, HUGE_VAL, &o.step, &error); break;
      case 'h': help = true; break;
      case kVersion: version = true; break;
      case ':':  // the last argument, so getopt_long has moved past it
        ok = false;
        error = msg::kSnapErrMissingValue + std::string(argv[optind - 1]);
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
  if (operands < 2) return Error(std::string(msg::kSnapErrArguments) + msg::kSnapTryHelp);
  if (operands > 2) return Error(msg::kSnapErrExtraArgument + std::string(argv[optind + 2]));
  o.expression = argv[optind];
  o.output = argv[optind + 1];
  if (o.output.empty()) return Error(msg::kSnapErrEmptyOutput);
  command.request = SnapRequest::kRender;
  return command;
}

std::string SnapHelp() {
  char text[4096];
  std::snprintf(text, sizeof text, msg::kSnapHelpFormat, kViewportWidth, kViewportHeight, kStartFovy,
                static_cast<double>(kTimeMin), static_cast<double>(kTimeMax), kStartSpin, kStartTilt,
                kZoomMin, kZoomMax, kTimeStep, kSnapMaxFrames);
  return text;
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
