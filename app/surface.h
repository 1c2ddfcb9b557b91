// The viewer's surface: the text compiled into the global expression and
// evaluated into the value segment, at start-up and by every later step.
#pragma once

#include <string>

// Compiles text into the global expression and refreshes timeIsUsed.
bool CompileExpression(const std::string& text);
// Evaluates the expression into the value segment.
void EvalSurface();
