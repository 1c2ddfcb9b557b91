#include "snap/cli/write_frames.h"

#include <cstdio>
#include <memory>

#include "scene/time_field.h"
#include "snap/offscreen/color_bar.h"
#include "snap/cli/format_line.h"
#include "snap/picture/frame_pipeline.h"
#include "snap/offscreen/frame_renderer.h"
#include "snap/picture/gif_animation.h"
#include "snap/offscreen/label_font.h"
#include "snap/output/output_format.h"
#include "snap/picture/png_picture.h"
#include "snap/picture/png_writer.h"
#include "snap/picture/webp_animation.h"
#include "text/snap_messages.h"

namespace {

std::unique_ptr<FrameWriter> MakeWriter(const SnapOptions& o, OutputFormat format, int width, int height) {
  // 0: a single picture of an animated format.
  const double fps = o.frames > 0 ? (o.fps > 0 ? o.fps : kSnapDefaultFps) : 0.0;
  switch (format) {
    case OutputFormat::kGif: return std::make_unique<GifWriter>(o.output, width, height, fps);
    case OutputFormat::kWebp: return std::make_unique<WebpWriter>(o.output, width, height, fps);
    case OutputFormat::kPng: break;
    // Meshes are written without frames (snap/cli/mesh_frames.h).
    case OutputFormat::kObj:
    case OutputFormat::kPly:
    case OutputFormat::kStl: break;
  }
  // Standard output takes the frames one after another.
  return std::make_unique<PngWriter>(o.output, o.frames > 0 && !WritesStandardOutput(o), o.transparent);
}

// Every frame drawn here, encoded on every core, written in order.
bool WriteEncodedFrames(const SnapOptions& o, OutputFormat format, FrameRenderer& renderer,
                        const OffscreenContext& context, WriteError* failure) {
  const std::unique_ptr<FrameWriter> writer = MakeWriter(o, format, context.width(), context.height());
  FramePipeline pipeline(*writer);
  const int count = o.frames > 0 ? o.frames : 1;
  double time = o.time;
  for (int k = 0; k < count; ++k) {
    // Each later frame's time as the playing viewer takes it through the
    // Time field.
    if (k > 0) time = TimeFieldValue(time + o.step);
    if (!pipeline.Push(renderer.Draw(k, time))) break;
  }
  return pipeline.Finish(failure);
}

}  // namespace

bool WriteFrames(const SnapOptions& o, Snapshot& snapshot, OffscreenContext& context, std::string* error) {
  OutputFormat format = OutputFormat::kPng;
  OutputFormatOf(o.output, &format);  // the command line was checked

  ColorBar bar;
  RenderSettings settings;
  settings.samples = o.samples;
  settings.transparent = o.transparent;
  if (o.colorbar) {
    std::string reason;
    const std::string font = LabelFontPath();
    if (!bar.Make(context.height(), font, &reason)) {
      *error = FormatLine(msg::kSnapErrFontFormat, font.c_str(), reason.c_str());
      return false;
    }
    if (bar.width() >= context.width()) {
      *error = FormatLine(msg::kSnapErrNarrowFormat, bar.width());
      return false;
    }
    settings.bar = &bar;
  }
  FrameRenderer renderer(snapshot, context, settings, o.spin, o.tilt, o.zoom, o.perspective);

  WriteError failure;
  // A single PNG picture is streamed, so that the largest needs no copy of
  // itself; frames are encoded in memory on every core.
  const bool written =
      format == OutputFormat::kPng && o.frames == 0
          ? WritePngPicture(o.output, o.time, o.transparent, renderer, context, &failure)
          : WriteEncodedFrames(o, format, renderer, context, &failure);
  if (written) return true;
  *error = FormatLine(msg::kSnapErrWriteFormat, failure.name.c_str(), failure.reason.c_str());
  return false;
}
