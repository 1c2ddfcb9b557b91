/*
 * Turns the parsed options into picture files by two routes. WriteFrames draws pixels in the
 * OpenGL context through a FrameRenderer, then either streams one picture or pushes each frame
 * through a FramePipeline to the format's writer. WriteDrawingFrames needs no context: it projects
 * facets of the evaluated surface and encodes them as a vector drawing, one file per frame. Both
 * begin with MakeFigureSetup for colours and ranges, share the colour bar helper, and return false
 * with one formatted line in *error at the first failure.
 */
#include "snap/cli/write_frames.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "snap/cli/figure_setup.h"
#include "snap/offscreen/color_bar.h"
#include "snap/cli/format_line.h"
#include "snap/picture/frame_pipeline.h"
#include "snap/offscreen/frame_renderer.h"
#include "snap/offscreen/label_font.h"
#include "snap/output/output_format.h"
#include "snap/picture/png_picture.h"
#include "scene/scene.h"
#include "snap/figure/vector_scene.h"
#include "snap/figure/view_projection.h"
#include "snap/output/output_file.h"
#include "snap/output/output_name.h"
#include "text/mesh_messages.h"
#include "text/snap_messages.h"

namespace {

// Every frame drawn here, encoded on every core, written in order.
bool WriteEncodedFrames(const SnapOptions& o, const OutputFormat& format, FrameRenderer& renderer,
                        const OffscreenContext& context, WriteError* failure) {
  PictureWriterSettings settings;
  // The size comes from the context rather than the options, because the context holds the pixels
  // that are read.
  settings.output = o.output;
  settings.width = context.width();
  settings.height = context.height();
  // 0: a single picture of an animated format.
  settings.fps = o.frames > 0 ? (o.fps > 0 ? o.fps : kSnapDefaultFps) : 0.0;
  // Standard output takes the frames one after another.
  settings.numbered = o.frames > 0 && !WritesStandardOutput(o);
  settings.alpha = o.transparent;
  // Declared before the pipeline, which refers to it, so that it is destroyed after the pipeline.
  const std::unique_ptr<FrameWriter> writer = format.makeWriter(settings);
  FramePipeline pipeline(*writer, static_cast<long long>(context.width()) * context.height());
  const std::vector<double> times = FrameTimes(o);
  for (std::size_t k = 0; k < times.size(); ++k) {
    // A refused frame only ends the drawing; Finish below still runs, and its result and *failure
    // are what the caller gets.
    if (!pipeline.Push(renderer.Draw(static_cast<int>(k), times[k]))) break;
  }
  return pipeline.Finish(failure);
}

// The strip of --colorbar for pictures of that size; false with the error line.
bool MakeColorBar(const ColorScale& scale, int width, int height, ColorBar* bar,
                  std::string* error) {
  std::string reason;
  const std::string font = LabelFontPath();
  if (!bar->Make(height, font, &reason, scale)) {
    *error = FormatLine(msg::kSnapErrFontFormat, font.c_str(), reason.c_str());
    return false;
  }
  // The bar's width is known only once Make has run. It must leave at least one column for the
  // surface: in a picture 100 wide, a bar of 99 passes and one of 100 is refused.
  if (bar->width() >= width) {
    *error = FormatLine(msg::kSnapErrNarrowFormat, bar->width());
    return false;
  }
  return true;
}

// The font of --axes and --title.
bool LoadFigureFont(LabelFont* font, std::string* error) {
  std::string reason;
  const std::string path = LabelFontPath();
  if (font->Load(path, &reason)) return true;
  *error = FormatLine(msg::kSnapErrFigureFontFormat, path.c_str(), reason.c_str());
  return false;
}

}  // namespace

bool WriteFrames(const SnapOptions& o, Snapshot& snapshot, OffscreenContext& context, std::string* error) {
  const OutputFormat& format = *OutputFormatOf(o.output);  // the command line was checked

  const FigureSetup setup = MakeFigureSetup(o, snapshot);
  // The bar and the font are handed to the renderer as pointers in settings, so both are declared
  // before it and outlive it.
  ColorBar bar;
  LabelFont font;
  RenderSettings settings;
  settings.samples = o.samples;
  settings.transparent = o.transparent;
  settings.look = setup.look;
  settings.axes = o.axes;
  settings.ranges = setup.ranges;
  settings.title = o.title;
  if (o.colorbar) {
    if (!MakeColorBar(setup.look.color, context.width(), context.height(), &bar, error)) return false;
    settings.bar = &bar;
  }
  // The font is loaded only when axes or a title need it, so a plain picture does not depend on a
  // font being found.
  if (o.axes || !o.title.empty()) {
    if (!LoadFigureFont(&font, error)) return false;
    settings.font = &font;
  }
  FrameRenderer renderer(snapshot, context, settings, o.spin, o.tilt, o.zoom, o.perspective);

  WriteError failure;
  // A single picture of a banded format is streamed, so that the largest
  // needs no copy of itself; frames are encoded in memory on every core.
  const bool written =
      format.banded && o.frames == 0 && renderer.DrawsInContext()
          ? WritePngPicture(o.output, o.time, o.transparent, renderer, context, &failure)
          : WriteEncodedFrames(o, format, renderer, context, &failure);
  if (written) return true;
  *error = FormatLine(msg::kSnapErrWriteFormat, failure.name.c_str(), failure.reason.c_str());
  return false;
}

// The camera and the decor are fixed once for the whole sequence; only the surface is evaluated
// anew for each time. The output's format must have an encodeDrawing, which is called without a
// test.
bool WriteDrawingFrames(const SnapOptions& o, Snapshot& snapshot, std::string* error) {
  const OutputFormat& format = *OutputFormatOf(o.output);  // the command line was checked
  const FigureSetup setup = MakeFigureSetup(o, snapshot);
  FigureDecor decor;
  decor.axes = o.axes;
  decor.ranges = setup.ranges;
  decor.title = o.title;
  decor.fontSize = FigureFontSize(o.height);
  decor.lineWidth = FigureLineWidth(o.height);
  // The bar takes its columns from the surface, not from the picture: with a width of 800 and a
  // bar of 90, the surface is posed and projected for 710 columns and the bar starts at column
  // 710.
  int surfaceWidth = o.width;
  if (o.colorbar) {
    ColorBar bar;
    if (!MakeColorBar(setup.look.color, o.width, o.height, &bar, error)) return false;
    surfaceWidth -= bar.width();
    bar.DrawInto(decor, surfaceWidth);
  }
  // Must come before the ViewProjection, which is built from the posed camera. The aspect is that
  // of the narrowed surface, so that the bar does not stretch the figure.
  snapshot.Pose(static_cast<double>(surfaceWidth) / o.height, o.spin, o.tilt, o.zoom, o.perspective);
  const ViewProjection view(snapshot.camera(), surfaceWidth, o.height);
  // Channels from 0..1 to bytes, rounded to the nearest: 0.5 gives 127.5, stored as 128.
  const Rgb background = {static_cast<unsigned char>(std::lround(kSceneBackground[0] * 255.0f)),
                          static_cast<unsigned char>(std::lround(kSceneBackground[1] * 255.0f)),
                          static_cast<unsigned char>(std::lround(kSceneBackground[2] * 255.0f))};
  std::vector<Facet> facets;
  const std::vector<double> times = FrameTimes(o);
  for (std::size_t k = 0; k < times.size(); ++k) {
    // Any frame count above 0 gives numbered names, even a count of 1; only 0 writes to the output
    // name itself.
    const std::string name = o.frames > 0 ? SequenceFrameName(o.output, static_cast<int>(k)) : o.output;
    // Evaluate comes first, so that Surface hands out the values of this frame's time.
    snapshot.Evaluate(times[k]);
    SurfaceSource source;
    if (!snapshot.Surface(source)) {
      *error = msg::kMeshErrCannotTake;
      return false;
    }
    MakeFacets(source, setup.look, &facets);
    const std::vector<unsigned char> bytes = format.encodeDrawing(
        DrawVectorScene(facets, view, decor, o.width, o.height, o.transparent, background));
    WriteError failure;
    // No bytes means that the encoder failed. This case and a failed write fill the same record
    // and share the error line below, which a successful write skips with continue. Files of
    // earlier frames stay in place.
    if (bytes.empty()) {
      failure = WriteError{name, FormatLine(msg::kSnapErrEncodeDrawingFormat, format.name)};
    } else if (WriteOutputFile(name, bytes, &failure)) {
      continue;
    }
    *error = FormatLine(msg::kSnapErrWriteFormat, failure.name.c_str(), failure.reason.c_str());
    return false;
  }
  return true;
}
