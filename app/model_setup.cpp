#include "app/model_setup.h"

#include <iostream>

#include "app/globals.h"
#include "mesh/seg_values.h"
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

  ElemDesc lower, right, upper, left;
  MakeRectMesh(2.0, 40, 2.0, 40, triDesc, lower, right, upper, left, *pNodeArySet,
               *pElemArySet);

  CNodeAry& nodes = NodeAryOf(triDesc[0], triDesc[1]);
  CNodeSeg valueSeg;
  valueSeg.id = nodes.GetFreeSegID();
  valueSeg.name = msg::kValueSegName;
  valueSeg.len = 1;
  const int valueId = nodes.AddSegment(0, {valueSeg})[0];

  const SegValues value = FindSegValues(nodes, valueId);
  for (int i = 0; i < value.count; ++i) value.at(i)[0] = 0.0;

  surfIds = SurfaceIds{triDesc[0], triDesc[1], triDesc[2], triDesc[1], valueId};
}

void BindKeys() {
  CVarKey x;
  x.kind = KEY_NODE_SEGMENT;
  x.name = "x";
  x.segID = static_cast<unsigned int>(surfIds.coordSegId);
  x.component = 0;
  expression.SetKey(x);

  CVarKey y = x;
  y.name = "y";
  y.component = 1;
  expression.SetKey(y);

  SetTimeKey();
}

void SetTimeKey() {
  // Built once: the frame loop calls this at every step.
  static CVarKey t = [] {
    CVarKey k;
    k.kind = KEY_FIXED_VALUE;
    k.name = "t";
    return k;
  }();
  t.value = curTime;
  expression.SetKey(t);
}

bool CompileExpression(const std::string& text) {
  const bool ok = expression.SetExp(text);
  timeIsUsed = expression.IsKeyUsed("t");
  return ok;
}

CNodeAry& NodeAryOf(int elemAryId, int connSegId) {
  return pNodeArySet->GetNodeAry(pElemArySet->GetElemAry(elemAryId).GetSegment(connSegId).idNA);
}

CNodeAry& SurfaceNodeAry() { return NodeAryOf(surfIds.elemAryId, surfIds.coordConnSegId); }

void EvalSurface() {
  expression.Evaluate(SurfaceNodeAry(), static_cast<unsigned int>(surfIds.valueSegId), 0);
}
