// Why a text did not compile, in plain English, from the lines the
// compiler printed (some of them Shift-JIS, for the viewer's console).
#pragma once

#include <string>

// lines: everything SetExp printed for text.
std::string CompileReason(const std::string& text, const std::string& lines);
