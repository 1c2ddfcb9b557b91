// Every text the picture command writes, apart from the compiler's own
// lines, which it shares with the viewer (text/messages.h), and the help's
// option lines, which stand beside the options they describe in
// snap/cli/snap_options.cpp.
#pragma once

namespace msg {

// kSnapVersion and kSnapHelpUsage write this name out again, so a new name must be changed there
// too.
inline constexpr char kSnapProgram[] = "tessellavoraquinth-snap";
// The version the viewer's banner names.
inline constexpr char kSnapVersion[] = "tessellavoraquinth-snap 0.1";

// The help's texts around its option lines, which the option table in
// snap/cli/snap_options.cpp gives. The help lays them out (snap/cli/snap_help.cpp):
// a paragraph is one line here, a blank line between paragraphs.
inline constexpr char kSnapHelpUsage[] = "Usage: tessellavoraquinth-snap [options] EXPRESSION OUTPUT.png\n";
inline constexpr char kSnapHelpIntro[] =
    "Draws z = EXPRESSION over the square -1..1 as the viewer draws it and writes the viewer's 3D "
    "viewport, without the panel and the overlay, as a PNG file.";
// Its formats, from the format table (snap/output/output_format.cpp): the picture
// endings, each with its words; the animations' endings; the meshes'
// endings; their words.
inline constexpr char kSnapHelpFormatsFormat[] =
    "OUTPUT's ending names the format: %s; with --frames a %s is one animation that loops for ever. An "
    "OUTPUT ending in %s gets the evaluated surface itself as a mesh (%s), made without OpenGL. Any other "
    "ending is an error. No window and no X server are needed.";
// After the ending of the format a name without one is written in.
inline constexpr char kSnapHelpNoEnding[] = " (or no ending)";
// The paragraph on the expression; %s is the functions' names, from the
// language's table (expr/functions.h), blank between them.
inline constexpr char kSnapHelpExpressionFormat[] =
    "The expression is written as in the viewer's Expression field: x, y, t, PI, numbers, + - * / ^, "
    "brackets and %s. Quote it for the shell; put -- before an expression "
    "that starts with '-'. The compiler's lines go to standard output, as the viewer writes them.";
inline constexpr char kSnapHelpNotes[] =
    "An OUTPUT of - is standard output, as PNG (the compiler's lines then go to standard error; with "
    "--frames the pictures follow one another). A regular file of any format is written whole or not "
    "at all, and a symbolic link stays a link; a device or a FIFO is written in place, never replaced.\n"
    "\n"
    "Exit status: 0 written; 1 no off-screen OpenGL (Mesa EGL); 2 an expression that does not compile, "
    "a bad option, an output that cannot be written or memory that ran out.";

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
// The output, the endings the command writes (from the format table), the
// format of a name without an ending.
inline constexpr char kSnapErrEndingFormat[] =
    "cannot write %s: the command writes %s (and %s under a name without an ending)";
// "-.gif" and the like: the word, the one format standard output takes.
inline constexpr char kSnapErrStandardOutputFormat[] =
    "cannot write %s: standard output is the OUTPUT -, and it takes %s only";
// An option given for a format it can do nothing for. The option, the
// endings or outputs that it is for, and for the first two the format given.
inline constexpr char kSnapErrPictureOnlyFormat[] = "%s is for a picture: it wants an OUTPUT ending in %s, not %s";
inline constexpr char kSnapErrAlphaFormat[] = "%s needs an %s: %s keeps no alpha";
inline constexpr char kSnapErrAnimationOnlyFormat[] = "%s is for an animation: --frames N and an %s";
// A note, not an error: the limit, the frame whose time it first held.
inline constexpr char kSnapTimeHeldFormat[] =
    "t stops at %g, the Time field's limit, from frame %d on";
inline constexpr char kSnapErrFontFormat[] = "--colorbar cannot read its font %s: %s";
inline constexpr char kSnapErrFigureFontFormat[] = "--axes and --title cannot read their font %s: %s";
inline constexpr char kSnapErrNarrowFormat[] = "--colorbar needs a picture wider than its %d-pixel strip";
// After the reason --check gives (text/check_messages.h).
inline constexpr char kSnapErrNothingWritten[] = "; nothing written";
// The option, its text.
inline constexpr char kSnapErrRangeValueFormat[] = "%s wants LOW:HIGH, two numbers with LOW below HIGH, not \"%s\"";
inline constexpr char kSnapErrAutoRangeValueFormat[] =
    "%s wants LOW:HIGH, two numbers with LOW below HIGH, or auto, not \"%s\"";
// The palettes' names, the text.
inline constexpr char kSnapErrPaletteFormat[] = "--palette wants %s, not \"%s\"";
inline constexpr char kSnapErrScaleFormat[] = "--scale wants a number above 0, not \"%s\"";
inline constexpr char kSnapErrTitleFormat[] = "--title wants UTF-8 text without control characters";
// The ending a platform's build does not write.
inline constexpr char kSnapErrUnavailableFormat[] = "cannot write %s: this build writes no %s";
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
inline constexpr char kSnapErrWebpTooLarge[] = "a WebP file holds at most 4 GiB";
// The whole line when memory runs out before a file is written, and the
// reason in kSnapErrWriteFormat when it runs out while one is.
inline constexpr char kSnapErrOutOfMemory[] = "out of memory; nothing more written";
inline constexpr char kSnapOutOfMemory[] = "out of memory";
inline constexpr char kSnapErrEncodeDrawingFormat[] = "%s encoding failed";

}  // namespace msg
