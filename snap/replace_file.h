// Writing a file so that nobody ever sees half of it: the bytes go to a
// temporary file beside it, which then takes the file's name.
#pragma once

#include <string>
#include <vector>

// Replaces (or creates) path with bytes. On failure nothing is left behind
// and error says why (strerror's text).
bool ReplaceFile(const std::string& path, const std::vector<unsigned char>& bytes, std::string* error);

// Process-wide: an interrupt, hangup or termination while a temporary file
// exists removes it before the signal ends the process.
void RemoveTemporaryFileOnSignals();
