// The one place where the picture command's encoded bytes become a file.
#pragma once

#include <string>
#include <vector>

#include "snap/frame_writer.h"

// Writes bytes to path whole or not at all (ReplaceFile); false with the
// name and the reason otherwise.
bool WriteOutputFile(const std::string& path, const std::vector<unsigned char>& bytes,
                     WriteError* error);
