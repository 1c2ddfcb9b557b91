// The picture command's --check: how the expression is read, written on
// standard output, and no file.
#pragma once

#include <string>

// Compiles text as a picture would and prints the report (expr/reading.h).
// Returns the error line when it does not compile; empty when it does.
std::string CheckExpression(const std::string& text);
