// The one place where the picture command's outputs are opened, for every
// format: a path through OutputFile (snap/output/replace_file.h), so that a
// regular file is replaced whole and a device, FIFO or link is treated as
// OutputFile treats it, or standard output for "-".
#pragma once

#include <string>
#include <vector>

#include "snap/picture/frame_writer.h"
#include "snap/output/replace_file.h"

// What an error line calls the output: its path, or "standard output".
std::string OutputName(const std::string& path);

// Opens path, or standard output for "-"; false with the name and the
// reason otherwise.
bool OpenOutput(const std::string& path, OutputFile* file, WriteError* error);

// Writes bytes, a whole file encoded in memory, to path as OpenOutput
// opens it, and ends the output; false with the name and the reason.
bool WriteOutputFile(const std::string& path, const std::vector<unsigned char>& bytes,
                     WriteError* error);
