#include "snap/picture/webp_animation.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <cmath>
#include <cstring>
#include <utility>

#include "snap/output/output_file.h"
#include "text/snap_messages.h"

namespace {

// libwebp's lossless effort, 0..9: 1 packs these pictures (smooth shading
// on a plain background) within a few per cent of the highest levels at a
// fraction of their time.
constexpr int kLosslessLevel = 1;

bool EncodeLossless(const Frame& frame, std::vector<unsigned char>* bytes) {
  WebPConfig config;
  if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, kLosslessLevel)) return false;
  config.exact = 1;  // keep the colour under transparent pixels as drawn
  WebPPicture picture;
  if (!WebPPictureInit(&picture)) return false;
  picture.use_argb = 1;
  picture.width = frame.width;
  picture.height = frame.height;
  // WebP stores the top row first; the frame has it last.
  const std::size_t stride = static_cast<std::size_t>(frame.width) * 4;
  std::vector<unsigned char> topDown(frame.rgba.size());
  for (int y = 0; y < frame.height; ++y) {
    std::memcpy(&topDown[stride * y], &frame.rgba[stride * (frame.height - 1 - y)], stride);
  }
  WebPMemoryWriter writer;
  WebPMemoryWriterInit(&writer);
  picture.writer = WebPMemoryWrite;
  picture.custom_ptr = &writer;
  bool ok = WebPPictureImportRGBA(&picture, topDown.data(), static_cast<int>(stride)) &&
            WebPEncode(&config, &picture);
  WebPPictureFree(&picture);
  if (ok) bytes->assign(writer.mem, writer.mem + writer.size);
  WebPMemoryWriterClear(&writer);
  return ok;
}

// The frames in one animated file; they are let go of before the file is
// copied out, so that no more than two copies of it are held at once.
bool Assemble(std::vector<std::vector<unsigned char>>& frames, int width, int height,
              int durationMs, std::vector<unsigned char>* file) {
  WebPMux* mux = WebPMuxNew();
  if (!mux) return false;
  bool ok = WebPMuxSetCanvasSize(mux, width, height) == WEBP_MUX_OK;
  for (std::size_t k = 0; ok && k < frames.size(); ++k) {
    WebPMuxFrameInfo info;
    std::memset(&info, 0, sizeof info);
    info.bitstream.bytes = frames[k].data();
    info.bitstream.size = frames[k].size();
    info.duration = durationMs;
    info.id = WEBP_CHUNK_ANMF;
    // Each frame covers the canvas and replaces it, alpha and all.
    info.dispose_method = WEBP_MUX_DISPOSE_NONE;
    info.blend_method = WEBP_MUX_NO_BLEND;
    ok = WebPMuxPushFrame(mux, &info, 0) == WEBP_MUX_OK;  // 0: refers to frames, no copy
  }
  WebPMuxAnimParams params;
  params.bgcolor = 0xffffffff;
  params.loop_count = 0;  // for ever
  ok = ok && WebPMuxSetAnimationParams(mux, &params) == WEBP_MUX_OK;
  WebPData data;
  WebPDataInit(&data);
  ok = ok && WebPMuxAssemble(mux, &data) == WEBP_MUX_OK;
  WebPMuxDelete(mux);
  frames = std::vector<std::vector<unsigned char>>();
  if (ok) file->assign(data.bytes, data.bytes + data.size);
  WebPDataClear(&data);
  return ok;
}

}  // namespace

int WebpDurationMs(double fps) { return static_cast<int>(std::lround(1000.0 / fps)); }

bool WebpWriter::Encode(const Frame& frame, std::vector<unsigned char>* bytes, WriteError* error) const {
  if (EncodeLossless(frame, bytes)) return true;
  *error = {output_, msg::kSnapErrEncodeWebp};
  return false;
}

bool WebpWriter::Add(int, std::vector<unsigned char> bytes, WriteError* error) {
  if (fps_ > 0) {
    frames_.push_back(std::move(bytes));
    return true;
  }
  return WriteOutputFile(output_, bytes, error);
}

bool WebpWriter::Finish(WriteError* error) {
  if (fps_ <= 0) return true;
  std::vector<unsigned char> file;
  if (!Assemble(frames_, width_, height_, WebpDurationMs(fps_), &file)) {
    *error = {output_, msg::kSnapErrEncodeWebp};
    return false;
  }
  return WriteOutputFile(output_, file, error);
}
