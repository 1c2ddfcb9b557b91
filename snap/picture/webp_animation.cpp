#include "snap/picture/webp_animation.h"

#include <webp/encode.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "snap/output/output_file.h"
#include "text/snap_messages.h"

namespace {

// libwebp's lossless effort, 0..9: 1 packs these pictures (smooth shading
// on a plain background) within a few per cent of the highest levels at a
// fraction of their time.
constexpr int kLosslessLevel = 1;

// What the encoder says for an error; memory gets its own reason.
const char* EncodeErrorReason(WebPEncodingError error) {
  return error == VP8_ENC_ERROR_OUT_OF_MEMORY || error == VP8_ENC_ERROR_BITSTREAM_OUT_OF_MEMORY
             ? msg::kSnapOutOfMemory
             : msg::kSnapErrEncodeWebp;
}

// The frame as a whole WebP file; false with the reason.
bool EncodeLossless(const Frame& frame, std::vector<unsigned char>* bytes, const char** reason) {
  *reason = msg::kSnapErrEncodeWebp;
  WebPConfig config;
  if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, kLosslessLevel)) return false;
  config.exact = 1;  // keep the colour under transparent pixels as drawn
  WebPPicture picture;
  if (!WebPPictureInit(&picture)) return false;
  picture.use_argb = 1;
  picture.width = frame.width;
  picture.height = frame.height;
  // WebP stores the top row first; the frame has it last, so its rows are
  // read from the last up, a negative stride, with no copy.
  const int stride = frame.width * 4;
  const unsigned char* top = frame.rgba.data() + static_cast<std::size_t>(stride) * (frame.height - 1);
  WebPMemoryWriter writer;
  WebPMemoryWriterInit(&writer);
  picture.writer = WebPMemoryWrite;
  picture.custom_ptr = &writer;
  bool ok = WebPPictureImportRGBA(&picture, top, -stride) && WebPEncode(&config, &picture);
  if (!ok) *reason = EncodeErrorReason(picture.error_code);
  WebPPictureFree(&picture);
  if (ok) bytes->assign(writer.mem, writer.mem + writer.size);
  WebPMemoryWriterClear(&writer);
  return ok;
}

void PutU32(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<unsigned char>(v >> (8 * k)));
}
void PutU24(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int k = 0; k < 3; ++k) out.push_back(static_cast<unsigned char>(v >> (8 * k)));
}
std::uint32_t GetU32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// RIFF header, then chunks: a four-letter tag and a 32-bit size, the data
// padded to an even size.
constexpr std::size_t kRiffHeader = 12;
constexpr std::size_t kChunkHeader = 8;
constexpr std::size_t kAnmfHeader = 16;  // offset, size, duration and flags of a frame
constexpr unsigned char kAnimationFlag = 0x02, kAlphaFlag = 0x10;
constexpr unsigned char kNoBlendNoDispose = 0x02;

// The image chunks of a whole WebP file (VP8L, or ALPH and VP8), as an
// animation frame holds them; empty when the file is not one.
std::vector<unsigned char> FrameChunks(const std::vector<unsigned char>& file, bool* alpha) {
  if (file.size() < kRiffHeader || std::memcmp(file.data(), "RIFF", 4) != 0 ||
      std::memcmp(file.data() + 8, "WEBP", 4) != 0)
    return {};
  std::vector<unsigned char> chunks;
  for (std::size_t at = kRiffHeader; at + kChunkHeader <= file.size();) {
    const std::size_t size = GetU32(&file[at + 4]);
    const std::size_t whole = kChunkHeader + size + (size & 1);
    if (at + whole > file.size()) return {};
    const unsigned char* tag = &file[at];
    if (std::memcmp(tag, "ALPH", 4) == 0) *alpha = true;
    // VP8L's header: a signature byte, then 14 + 14 bits of size and the
    // alpha bit.
    if (std::memcmp(tag, "VP8L", 4) == 0 && size >= 5 && (file[at + kChunkHeader + 4] & 0x10)) *alpha = true;
    if (std::memcmp(tag, "VP8L", 4) == 0 || std::memcmp(tag, "VP8 ", 4) == 0 || std::memcmp(tag, "ALPH", 4) == 0)
      chunks.insert(chunks.end(), tag, tag + whole);
    at += whole;
  }
  return chunks;
}

}  // namespace

int WebpDurationMs(double fps) { return static_cast<int>(std::lround(1000.0 / fps)); }

bool WebpWriter::Encode(const Frame& frame, std::vector<unsigned char>* bytes, WriteError* error) const {
  const char* reason = nullptr;
  if (EncodeLossless(frame, bytes, &reason)) return true;
  *error = {output_, reason};
  return false;
}

bool WebpWriter::Add(int, std::vector<unsigned char> bytes, WriteError* error) {
  if (fps_ <= 0) return WriteOutputFile(output_, bytes, error);
  frames_.push_back(FrameChunks(bytes, &alpha_));
  if (!frames_.back().empty()) return true;
  *error = {output_, msg::kSnapErrEncodeWebp};
  return false;
}

bool WebpWriter::Finish(WriteError* error) {
  if (fps_ <= 0) return true;
  // The header: RIFF, the canvas (VP8X) and the animation's loop (ANIM).
  std::size_t riff = 4 + kChunkHeader + 10 + kChunkHeader + 6;
  for (const std::vector<unsigned char>& chunks : frames_) riff += kChunkHeader + kAnmfHeader + chunks.size();
  if (riff > 0xfffffff6u) {
    *error = {output_, msg::kSnapErrWebpTooLarge};
    return false;
  }
  std::vector<unsigned char> head{'R', 'I', 'F', 'F'};
  PutU32(head, static_cast<std::uint32_t>(riff));
  head.insert(head.end(), {'W', 'E', 'B', 'P', 'V', 'P', '8', 'X'});
  PutU32(head, 10);
  head.insert(head.end(), {static_cast<unsigned char>(kAnimationFlag | (alpha_ ? kAlphaFlag : 0)), 0, 0, 0});
  PutU24(head, static_cast<std::uint32_t>(width_ - 1));
  PutU24(head, static_cast<std::uint32_t>(height_ - 1));
  head.insert(head.end(), {'A', 'N', 'I', 'M'});
  PutU32(head, 6);
  PutU32(head, 0xffffffffu);  // background: white, opaque
  head.insert(head.end(), {0, 0});  // loops: 0, for ever

  // Each frame as it was encoded, held once: no assembled copy of the file.
  OutputFile file;
  if (!OpenOutput(output_, &file, error)) return false;
  bool ok = file.Write(head.data(), head.size());
  for (std::vector<unsigned char>& chunks : frames_) {
    if (!ok) break;
    // Each frame covers the canvas from its corner and replaces it, alpha
    // and all.
    std::vector<unsigned char> anmf{'A', 'N', 'M', 'F'};
    PutU32(anmf, static_cast<std::uint32_t>(kAnmfHeader + chunks.size()));
    PutU24(anmf, 0);
    PutU24(anmf, 0);
    PutU24(anmf, static_cast<std::uint32_t>(width_ - 1));
    PutU24(anmf, static_cast<std::uint32_t>(height_ - 1));
    PutU24(anmf, static_cast<std::uint32_t>(WebpDurationMs(fps_)));
    anmf.push_back(kNoBlendNoDispose);
    ok = file.Write(anmf.data(), anmf.size()) && file.Write(chunks.data(), chunks.size());
    chunks = std::vector<unsigned char>();
  }
  if (ok && file.Commit()) return true;
  *error = {OutputName(output_), file.error()};
  return false;
}
