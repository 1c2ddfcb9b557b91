/*
 * Holds the table of output formats and the lookups over it. A path's ending selects a row, and
 * the row's function pointers then make the frame writer, stream the mesh or encode the drawing,
 * so callers need no switch over formats. FormatList builds its wording from the same rows.
 */
#include "snap/output/output_format.h"

#include <cctype>
#include <iterator>

#include "snap/mesh/mesh_file.h"
#include "snap/picture/gif_animation.h"
#include "snap/picture/png_writer.h"
#include "snap/picture/webp_animation.h"

namespace {

#ifdef _WIN32
// The Windows build has no cairo.
constexpr std::vector<unsigned char> (*kPdfEncoder)(const Drawing&) = nullptr;
// The PDF row stays in the table with a null encoder, so available has to be checked before
// encodeDrawing is called.
constexpr bool kPdfAvailable = false;
#else
constexpr std::vector<unsigned char> (*kPdfEncoder)(const Drawing&) = EncodePdf;
constexpr bool kPdfAvailable = true;
#endif

// A new format is its encoder and a row here.
const OutputFormat kFormats[] = {
    {"png", "PNG", "PNG", OutputKind::kPicture, true, true,
     [](const PictureWriterSettings& s) -> std::unique_ptr<FrameWriter> {
       return std::make_unique<PngWriter>(s.output, s.numbered, s.alpha);
     },
     nullptr},
    {"gif", "GIF", "GIF", OutputKind::kAnimation, false, false,
     [](const PictureWriterSettings& s) -> std::unique_ptr<FrameWriter> {
       return std::make_unique<GifWriter>(s.output, s.width, s.height, s.fps);
     },
     nullptr},
    {"webp", "WebP", "lossless WebP", OutputKind::kAnimation, true, false,
     [](const PictureWriterSettings& s) -> std::unique_ptr<FrameWriter> {
       return std::make_unique<WebpWriter>(s.output, s.width, s.height, s.fps);
     },
     nullptr},
    {"svg", "SVG", "SVG vectors (texts as text)", OutputKind::kDrawing, true, false, nullptr, nullptr, false,
     EncodeSvg},
    {"pdf", "PDF", "PDF vectors (texts as text)", OutputKind::kDrawing, true, false, nullptr, nullptr, false,
     kPdfEncoder, kPdfAvailable},
    {"obj", "OBJ", "OBJ text with the flat normals", OutputKind::kMesh, false, false, nullptr, WriteObj},
    {"ply", "PLY", "PLY with the ramp's colours", OutputKind::kMesh, false, false, nullptr, WritePly},
    {"stl", "STL", "binary STL", OutputKind::kMesh, false, false, nullptr, WriteStl, true},
};

// Folds the case of text alone, so lower must already be in lower case. Both lengths must agree:
// against "png", "pn" fails inside the loop and "pngx" at the final comparison.
bool SameLetters(const std::string& text, const char* lower) {
  std::string::size_type i = 0;
  for (; lower[i] != '\0'; ++i) {
    if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != lower[i]) return false;
  }
  return i == text.size();
}

}  // namespace

const OutputFormat* OutputFormatList::begin() const { return std::begin(kFormats); }
const OutputFormat* OutputFormatList::end() const { return std::end(kFormats); }
// Tied to the table's order: whichever row stands first becomes the default.
const OutputFormat& DefaultOutputFormat() { return kFormats[0]; }

const OutputFormat* OutputFormatOf(const std::string& path) {
  const std::string::size_type dot = EndingStart(path);
  // A name ending in a bare dot, such as "out.", does not stop here: its ending is empty, matches
  // no row and gives null.
  if (dot == path.size()) return &DefaultOutputFormat();
  const std::string ending = path.substr(dot + 1);
  for (const OutputFormat& format : kFormats) {
    if (SameLetters(ending, format.ending)) return &format;
  }
  return nullptr;
}

std::string FormatList(bool (*keep)(const OutputFormat&), const char* prefix, const char* last) {
  std::vector<std::string> items;
  for (const OutputFormat& format : kFormats) {
    if (keep(format)) items.push_back(prefix ? prefix + std::string(format.ending) : format.name);
  }
  std::string list;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // With three items the separators are ", " and then the last word; with two, the last word
    // alone. A single item gets none, and no items give an empty string.
    if (i > 0) list += i + 1 == items.size() ? std::string(" ") + last + " " : ", ";
    list += items[i];
  }
  return list;
}
