// Every text the picture command writes, apart from the compiler's own
// lines, which it shares with the viewer (text/messages.h), and the help's
// option lines, which stand beside the options they describe in
// snap/cli/snap_options.cpp.
#pragma once

namespace msg {

inline constexpr char kSnapProgram[] = "tessellavoraquinth-snap";
// The version the viewer's banner names.
inline constexpr char kSnapVersion[] = "tessellavoraquinth-snap 0.1";

// The help's paragraphs before and after its option lines, which the
// option table in snap/cli/snap_options.cpp makes. Plain text, not formats.
inline constexpr char kSnapHelpUsage[] =
    "Usage: tessellavoraquinth-snap [options] EXPRESSION OUTPUT.png\n"
    "Draws z = EXPRESSION over the square -1..1 as the viewer draws it and writes\n"
    "the viewer's 3D viewport, without the panel and the overlay, as a PNG file.\n"
    "OUTPUT's ending names the format: .png (or no ending) PNG, .gif GIF, .webp\n"
    "lossless WebP; with --frames a .gif or .webp is one animation that loops for\n"
    "ever. An OUTPUT ending in .obj, .ply or .stl gets the evaluated surface itself\n"
    "as a mesh (OBJ text with the flat normals, PLY with the ramp's colours, binary\n"
    "STL), made without OpenGL. Any other ending is an error. No window and no X\n"
    "server are needed.\n"
    "\n";
inline constexpr char kSnapHelpNotes[] =
    "\n"
    "The expression is written as in the viewer's Expression field: x, y, t, PI,\n"
    "numbers, + - * / ^, brackets and abs exp sin cos sqrt log floor. Quote it for\n"
    "the shell; put -- before an expression that starts with '-'. The compiler's\n"
    "lines go to standard output, as the viewer writes them.\n"
    "\n"
    "An OUTPUT of - is standard output, as PNG (the compiler's lines then go to\n"
    "standard error; with --frames the pictures follow one another). A regular\n"
    "file of any format is written whole or not at all, and a symbolic link stays\n"
    "a link; a device or a FIFO is written in place, never replaced.\n"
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
inline constexpr char kSnapErrSamplesFormat[] = "--samples wants a whole number from 1 to %d, not \"%s\"";
inline constexpr char kSnapErrEndingFormat[] =
    "cannot write %s: the command writes .png, .gif, .webp, .obj, .ply and .stl (and PNG under a name "
    "without an ending)";
inline constexpr char kSnapErrFpsAlone[] = "--fps is for an animation: --frames N and an OUTPUT.gif or OUTPUT.webp";
inline constexpr char kSnapErrTransparentGif[] = "--transparent needs an OUTPUT.png or OUTPUT.webp: GIF keeps no alpha";
inline constexpr char kSnapErrFontFormat[] = "--colorbar cannot read its font %s: %s";
inline constexpr char kSnapErrNarrowFormat[] = "--colorbar needs a picture wider than its %d-pixel strip";
inline constexpr char kSnapErrCompile[] = "the expression does not compile; nothing written";
#ifdef _WIN32
inline constexpr char kSnapErrNoGl[] = "no off-screen OpenGL through WGL: ";
#else
inline constexpr char kSnapErrNoGl[] = "no off-screen OpenGL through Mesa's EGL: ";
#endif
inline constexpr char kSnapErrWriteFormat[] = "cannot write %s: %s";
// kSnapErrWriteFormat's output "-", and its reasons when an encoder fails.
inline constexpr char kSnapStandardOutput[] = "standard output";
inline constexpr char kSnapErrEncode[] = "PNG encoding failed";
inline constexpr char kSnapErrEncodeGif[] = "GIF encoding failed";
inline constexpr char kSnapErrEncodeWebp[] = "WebP encoding failed";

}  // namespace msg
