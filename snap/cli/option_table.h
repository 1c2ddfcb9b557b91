// The picture command's options, each described once: the parser reads the
// command line by this table, --help lays its option lines out from it, and
// --list-options lists it for the bash completion.
#pragma once

#include <string>

#include "snap/output/output_format.h"
#include "snap/cli/snap_options.h"
#include "view/model_view.h"

// Zoom Z shows the camera's scale 1 / Z, so its limits are the scale's.
inline constexpr double kSnapZoomMin = 1.0 / kScaleMax;
inline constexpr double kSnapZoomMax = 1.0 / kScaleMin;

// What an option's value is; --list-options names it by OptionValueWord.
enum class OptionValue { kNone, kNumber, kWhole, kSize, kRange, kText };

// The outputs an option does something for; with any other it is refused.
enum class OptionScope {
  kAny,
  kDrawn,      // a picture or an animation, of pixels or vectors
  kPixels,     // a picture or an animation of pixels
  kAlpha,      // a format that keeps alpha
  kAnimation,  // an animation, with --frames
  kMesh,
};

// What the options' readers fill in.
struct ParsedOptions {
  SnapOptions options;
  bool help = false;
  bool version = false;
  bool listOptions = false;
};

struct OptionEntry {
  // The long form, without "--".
  const char* name;
  // The short form's letter; '\0': none.
  char letter;
  OptionValue value;
  // The value's name in the help; null when it takes none.
  const char* argument;
  OptionScope scope;
  // Reads the option's value (null when it takes none) into parsed; false
  // with the error line. name: the option as the user wrote it.
  bool (*read)(const char* text, const std::string& name, ParsedOptions& parsed, std::string* error);
  // Its text in the help, laid out by the help. "%N$g" (any conversion
  // letter) stands for SnapHelp's Nth value: 1 width and 2 height of the
  // viewport, 3 field of view, 4 lowest and 5 highest time, 6 spin, 7 tilt,
  // 8 lowest and 9 highest zoom, 10 time step, 11 highest frame count, 12
  // default, 13 lowest and 14 highest frames a second, 15 most samples, 16
  // the viewer's and 17 the highest node count on a side, 18 the animations'
  // outputs, 19 the formats that keep alpha, 20 the palettes. Null: left out of the help and
  // of --list-options.
  const char* help;
};

struct OptionList {
  const OptionEntry* begin() const;
  const OptionEntry* end() const;
};
inline constexpr OptionList kSnapOptions{};

// "none", "number", "whole", "size", "range", "text".
const char* OptionValueWord(OptionValue value);
