/*
 * Draws one picture, then streams it as a PNG into the output. Drawing comes before the output is
 * opened; rows are read back only while WritePng encodes.
 */
#include "snap/picture/png_picture.h"

#include <cstddef>

#include "snap/output/output_file.h"
#include "snap/picture/png_image.h"
#include "text/snap_messages.h"

bool WritePngPicture(const std::string& output, double time, bool alpha, FrameRenderer& renderer,
                     const OffscreenContext& context, WriteError* error) {
  // Declared out here because the reader from RowsInMemory refers to frame.rgba, which must live
  // until WritePng returns.
  Frame frame;
  PngRowReader read;
  if (renderer.DrawsInContext()) {
    renderer.DrawInContext(time);
    read = [&context](int bottom, int count, unsigned char* rgba) {
      context.ReadRows(bottom, count, rgba);
    };
  } else {
    frame = renderer.Draw(0, time);
    read = RowsInMemory(frame.rgba, frame.width);
  }

  OutputFile file;
  if (!OpenOutput(output, &file, error)) return false;
  const bool encoded =
      WritePng(context.width(), context.height(), alpha, read,
               [&file](const unsigned char* bytes, std::size_t size) { return file.Write(bytes, size); });
  // Commit runs only after a complete encoding.
  if (encoded && file.Commit()) return true;
  // libpng's own failure leaves the file's error empty.
  *error = {OutputName(output), file.error().empty() ? msg::kSnapErrEncode : file.error()};
  return false;
}
