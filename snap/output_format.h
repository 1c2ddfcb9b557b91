// Which kind of file the picture command writes, read from the output's name.
#pragma once

#include <string>

enum class OutputFormat { kPng, kGif, kWebp };

// The ending after the last dot of the name's last part (a leading dot, as
// in ".hidden", starts no ending), in any case: png, gif or webp; a name
// without an ending is PNG, as it always was. False for any other ending:
// the command writes no PNG bytes under a name that promises something else.
bool OutputFormatOf(const std::string& path, OutputFormat* format);

// "png", "gif", "webp": the ending that names the format.
const char* OutputFormatEnding(OutputFormat format);
