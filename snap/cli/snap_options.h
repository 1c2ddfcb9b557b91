// The picture command's command line: what to draw, where, at which times
// and through which camera.
#pragma once

#include <string>
#include <vector>

#include "snap/figure/color_map.h"
#include "snap/figure/plot_range.h"

// What the command was asked to do.
enum class SnapRequest { kRender, kHelp, kVersion, kListOptions, kError };

struct SnapOptions {
  std::string expression;
  // "-": standard output.
  std::string output;
  // As the viewer's Time field holds it: single precision, within its limits.
  double time = 0.0;
  int width = 0;
  int height = 0;
  double spin = 0.0;
  double tilt = 0.0;
  double zoom = 1.0;
  bool perspective = false;
  // The compiler's lines go nowhere instead of to standard output.
  bool quiet = false;
  // 0: one picture named output; N: N pictures named by SequenceFrameName,
  // or one .gif or .webp animation of N frames, or N mesh files.
  int frames = 0;
  double step = 0.0;
  // An animation's frames a second; 0: not given, kSnapDefaultFps.
  double fps = 0.0;
  // Drawings averaged in each pixel; 1 is the viewer's picture.
  int samples = 1;
  bool colorbar = false;
  bool transparent = false;
  // N x N nodes of the mesh, N odd (the viewer's by default).
  int nodes = 0;
  // A mesh output closed into a solid down to z = base.
  bool solid = false;
  double base = 0.0;
  // How the expression is read, on standard output; no file is written.
  bool check = false;
  // The real ranges x and y run over; the mesh's nodes stay -1..1.
  PlotRange xRange;
  PlotRange yRange;
  // The values drawn at heights -1..1 (--zrange), and the colour ramp's
  // range (--crange); kViewers: the viewer's.
  ValueRange zRange;
  ValueRange cRange;
  // --palette's colour map; null: the viewer's ramp.
  const ColorMap* palette = nullptr;
  // A mesh's coordinates times this.
  double scale = 1.0;
  bool axes = false;
  // UTF-8; empty: none.
  std::string title;
};

struct SnapCommand {
  SnapRequest request = SnapRequest::kError;
  SnapOptions options;
  // For kError: one line, without the program's name.
  std::string error;
};

// The largest picture side and the most frames a command may ask for.
inline constexpr int kSnapMaxSide = 8192;
inline constexpr int kSnapMaxFrames = 10000;
// An animation's rate: 25 frames a second, which both formats time exactly
// (GIF 4 hundredths, WebP 40 ms); at most 50, because players hold a GIF
// frame of under 2 hundredths for a tenth of a second.
inline constexpr double kSnapDefaultFps = 25.0;
inline constexpr double kSnapMinFps = 0.1;
inline constexpr double kSnapMaxFps = 50.0;
inline constexpr int kSnapMaxSamples = 8;
// The most nodes on each side of the mesh (16 M nodes in all).
inline constexpr int kSnapMaxNodes = 4001;

// The output operand "-": the pictures go to standard output, as PNG (the
// name has no ending), one after another, and the compiler's lines to
// standard error.
inline bool IsStandardOutput(const std::string& output) { return output == "-"; }
inline bool WritesStandardOutput(const SnapOptions& o) { return IsStandardOutput(o.output); }

// Reads argv as getopt_long does (options may follow the operands; "--"
// ends them). Defaults are the viewer's: its viewport, its start-up pose,
// t = 0 and its time step.
SnapCommand ParseSnapCommand(int argc, char** argv);

// The time of each frame (one without --frames): t, then each later one as
// the playing viewer takes it through the Time field, which holds it at its
// limits. *firstHeld, if given: the first frame whose time the limit held,
// or -1.
std::vector<double> FrameTimes(const SnapOptions& o, int* firstHeld = nullptr);
