// Every text the picture command writes, apart from the compiler's own
// lines, which it shares with the viewer (text/messages.h), and the help's
// option lines, which stand beside the options they describe in
// snap/snap_options.cpp.
#pragma once

namespace msg {

inline constexpr char kSnapProgram[] = "tessellavoraquinth-snap";
// The version the viewer's banner names.
inline constexpr char kSnapVersion[] = "tessellavoraquinth-snap 0.1";

// The help's paragraphs before and after its option lines, which the
// option table in snap/snap_options.cpp makes. Plain text, not formats.
inline constexpr char kSnapHelpUsage[] =
    "Usage: tessellavoraquinth-snap [options] EXPRESSION OUTPUT.png\n"
    "Draws z = EXPRESSION over the square -1..1 as the viewer draws it and writes\n"
    "the viewer's 3D viewport, without the panel and the overlay, as a PNG file.\n"
    "No window and no X server are needed.\n"
    "An OUTPUT ending in .obj, .ply or .stl gets the evaluated surface itself as\n"
    "a mesh (OBJ text with the flat normals, PLY with the ramp's colours, binary\n"
    "STL), made without OpenGL.\n"
    "\n";
inline constexpr char kSnapHelpNotes[] =
    "\n"
    "The expression is written as in the viewer's Expression field: x, y, t, PI,\n"
    "numbers, + - * / ^, brackets and abs exp sin cos sqrt log floor. Quote it for\n"
    "the shell; put -- before an expression that starts with '-'. The compiler's\n"
    "lines go to standard output, as the viewer writes them.\n"
    "\n"
    "Exit status: 0 written; 1 no off-screen OpenGL (Mesa EGL); 2 an expression\n"
    "that does not compile, a bad option or an output that cannot be written.\n";

// Standard error: one line each, after "tessellavoraquinth-snap: ".
inline constexpr char kSnapTryHelp[] = " (see --help)";
inline constexpr char kSnapErrUnknownOption[] = "unknown option ";
inline constexpr char kSnapErrMissingValue[] = "a value is missing after ";
inline constexpr char kSnapErrNoValueTaken[] = "takes no value: ";
inline constexpr char kSnapErrArguments[] = "needs an EXPRESSION and an OUTPUT.png, in that order";
inline constexpr char kSnapErrExtraArgument[] = "one EXPRESSION and one OUTPUT only, but also got ";
inline constexpr char kSnapErrEmptyOutput[] = "the OUTPUT path is empty";
inline constexpr char kSnapErrNumberFormat[] = "%s wants a number, not \"%s\"";
inline constexpr char kSnapErrRangeFormat[] = "%s wants a number from %g to %g, not %s";
inline constexpr char kSnapErrSizeFormat[] = "--size wants WIDTHxHEIGHT, each 1..%d, not \"%s\"";
inline constexpr char kSnapErrFramesFormat[] = "--frames wants a whole number from 1 to %d, not \"%s\"";
inline constexpr char kSnapErrCompile[] = "the expression does not compile; nothing written";
inline constexpr char kSnapErrNoGl[] = "no off-screen OpenGL through Mesa's EGL: ";
inline constexpr char kSnapErrWriteFormat[] = "cannot write %s: %s";

}  // namespace msg
