// Why a text did not compile, in plain English, from the rule the compiler
// reports broken (its own console lines stay as the viewer prints them).
#pragma once

#include <string>

#include "expr/compile_error.h"

// The text with its control bytes written as escapes (\n, \t, \x01), so
// that a line about it stays one line.
std::string PrintableText(const std::string& text);

// The reason for text, which SetExp failed to compile with error.
std::string CompileReason(const CompileError& error, const std::string& text);

// "TEXT" does not compile: REASON, for standard error.
std::string CompileErrorLine(const CompileError& error, const std::string& text);
