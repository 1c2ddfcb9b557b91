#include "snap/cli/write_frames.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "snap/offscreen/color_bar.h"
#include "snap/cli/format_line.h"
#include "snap/picture/frame_pipeline.h"
#include "snap/offscreen/frame_renderer.h"
#include "snap/offscreen/label_font.h"
#include "snap/output/output_format.h"
#include "snap/picture/png_picture.h"
#include "text/snap_messages.h"

namespace {

// Every frame drawn here, encoded on every core, written in order.
bool WriteEncodedFrames(const SnapOptions& o, const OutputFormat& format, FrameRenderer& renderer,
                        const OffscreenContext& context, WriteError* failure) {
  PictureWriterSettings settings;
  settings.output = o.output;
  settings.width = context.width();
  settings.height = context.height();
  // 0: a single picture of an animated format.
  settings.fps = o.frames > 0 ? (o.fps > 0 ? o.fps : kSnapDefaultFps) : 0.0;
  // Standard output takes the frames one after another.
  settings.numbered = o.frames > 0 && !WritesStandardOutput(o);
  settings.alpha = o.transparent;
  const std::unique_ptr<FrameWriter> writer = format.makeWriter(settings);
  FramePipeline pipeline(*writer, static_cast<long long>(context.width()) * context.height());
  const std::vector<double> times = FrameTimes(o);
  for (std::size_t k = 0; k < times.size(); ++k) {
    if (!pipeline.Push(renderer.Draw(static_cast<int>(k), times[k]))) break;
  }
  return pipeline.Finish(failure);
}

}  // namespace

bool WriteFrames(const SnapOptions& o, Snapshot& snapshot, OffscreenContext& context, std::string* error) {
  const OutputFormat& format = *OutputFormatOf(o.output);  // the command line was checked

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
  // A single picture of a banded format is streamed, so that the largest
  // needs no copy of itself; frames are encoded in memory on every core.
  const bool written =
      format.banded && o.frames == 0
          ? WritePngPicture(o.output, o.time, o.transparent, renderer, context, &failure)
          : WriteEncodedFrames(o, format, renderer, context, &failure);
  if (written) return true;
  *error = FormatLine(msg::kSnapErrWriteFormat, failure.name.c_str(), failure.reason.c_str());
  return false;
}
