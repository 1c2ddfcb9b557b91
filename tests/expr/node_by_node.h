// The reference for the block engine: what each node gets when the compiled
// list runs for that node alone, DoOperation by DoOperation, its variables
// fed by SetValue. Shared by the tests and the fuzz target.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "expr/expression.h"
#include "mesh/seg_values.h"

namespace reference {

// Assumes what Evaluate checks: every used key names a segment of nodes.
inline std::vector<double> NodeByNode(CExpression& e, const CNodeAry& nodes) {
  for (const CVarKey& key : e.keys) {
    if (key.kind != KEY_FIXED_VALUE) continue;
    for (unsigned int use : key.uses) e.cmds[use]->SetValue(&key.value);
  }
  std::vector<double> values;
  std::vector<double> stack;
  for (int i = 0; i < nodes.nodeCount; ++i) {
    for (const CVarKey& key : e.keys) {
      if (key.kind != KEY_NODE_SEGMENT || key.uses.empty()) continue;
      const double v = FindSegValues(nodes, static_cast<int>(key.segID)).at(i)[key.component];
      for (unsigned int use : key.uses) e.cmds[use]->SetValue(&v);
    }
    stack.clear();
    for (const std::unique_ptr<CCmd>& cmd : e.cmds) cmd->DoOperation(stack);
    values.push_back(stack.empty() ? 0.0 : stack.front());
  }
  return values;
}

// The same bits; or two NaNs. Where two NaN operands meet, C leaves open
// whose sign and payload the result carries, and the compiler picks either
// operand order for + and * in each form.
inline bool SameValue(double a, double b) {
  if (std::isnan(a) && std::isnan(b)) return true;
  std::uint64_t bitsA, bitsB;
  std::memcpy(&bitsA, &a, sizeof bitsA);
  std::memcpy(&bitsB, &b, sizeof bitsB);
  return bitsA == bitsB;
}

}  // namespace reference
