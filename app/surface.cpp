/*
 * Compiles text into the global expression and evaluates it over the global sets, which must exist
 * by then.
 */
#include "app/surface.h"

#include "app/globals.h"
#include "scene/surface_model.h"

bool CompileExpression(const std::string& text) {
  const bool ok = expression.SetExp(text);
  timeIsUsed = expression.IsKeyUsed("t");
  return ok;
}

void EvalSurface() { EvaluateSurface(expression, *pNodeArySet, *pElemArySet, surfIds); }
