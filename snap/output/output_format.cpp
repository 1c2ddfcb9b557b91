#include "snap/output/output_format.h"

#include <cctype>

namespace {

// Every format the command writes: the one list of the endings it accepts.
constexpr OutputFormat kFormats[] = {OutputFormat::kPng, OutputFormat::kGif, OutputFormat::kWebp,
                                     OutputFormat::kObj, OutputFormat::kPly, OutputFormat::kStl};

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

const char* OutputFormatEnding(OutputFormat format) {
  switch (format) {
    case OutputFormat::kGif: return "gif";
    case OutputFormat::kWebp: return "webp";
    case OutputFormat::kObj: return "obj";
    case OutputFormat::kPly: return "ply";
    case OutputFormat::kStl: return "stl";
    case OutputFormat::kPng: break;
  }
  return "png";
}

bool OutputFormatOf(const std::string& path, OutputFormat* format) {
  const std::string::size_type slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::string::size_type dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) {
    *format = OutputFormat::kPng;
    return true;
  }
  const std::string ending = Lower(name.substr(dot + 1));
  for (const OutputFormat f : kFormats) {
    if (ending == OutputFormatEnding(f)) {
      *format = f;
      return true;
    }
  }
  return false;
}

bool IsMeshFormat(OutputFormat format) {
  return format == OutputFormat::kObj || format == OutputFormat::kPly || format == OutputFormat::kStl;
}
