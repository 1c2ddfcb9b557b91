/*
 * Creates the mesh sets and compiles and evaluates the expression on them. BuildModel must come
 * before SurfaceNodeAry and EvalSurface, which dereference the set pointers and use the ids it
 * fills in.
 */
#include "app/model_setup.h"

#include <iostream>

#include "app/globals.h"
#include "app/surface_model.h"
#include "text/messages.h"

void PrintBanner() {
  for (const char* line : {msg::kBanner1, msg::kBanner2, msg::kBanner3, msg::kBanner4,
                           msg::kBanner5, msg::kBanner6, msg::kBanner7}) {
    std::cout << line << std::endl;
  }
  std::cout << std::endl << std::endl;
}

void BuildModel() {
  pNodeArySet = new CNodeArySet;
  pElemArySet = new CElemArySet;
  surfIds = BuildSurfaceModel(*pNodeArySet, *pElemArySet);
  triDesc = ElemDesc{surfIds.elemAryId, surfIds.coordConnSegId, surfIds.coordSegId};
}

bool CompileExpression(const std::string& text) {
  const bool ok = expression.SetExp(text);
  // Refreshed whether or not SetExp succeeded, since PlayStep and the panel go by this flag.
  timeIsUsed = expression.IsKeyUsed("t");
  return ok;
}

CNodeAry& SurfaceNodeAry() {
  return NodeAryOf(*pNodeArySet, *pElemArySet, surfIds.elemAryId, surfIds.coordConnSegId);
}

void EvalSurface() { EvaluateSurface(expression, *pNodeArySet, *pElemArySet, surfIds); }
