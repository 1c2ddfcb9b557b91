// Evaluate: the compiled list over every node of a node array, a block of
// nodes at a time through the commands' block operations, or node by node
// when a command has no block form.
#include <algorithm>
#include <climits>

#include "expr/expression.h"
#include "mesh/seg_values.h"

namespace {
// The values of the segment with that id; the empty view for an id that
// names none.
SegValues SegmentOf(CNodeAry& nodes, unsigned int segId) {
  if (segId > static_cast<unsigned int>(INT_MAX)) return SegValues{};
  return FindSegValues(nodes, static_cast<int>(segId));
}
}  // namespace

bool CExpression::Evaluate(CNodeAry& nodes, unsigned int segId, int compOffset) {
  if (!valid) return false;
  const SegValues target = SegmentOf(nodes, segId);
  if (!target.valid() || compOffset < 0 || compOffset >= target.len) return false;
  if (!PrepareEvaluation(nodes)) return false;

  for (const CVarKey& key : keys) {
    if (key.kind != KEY_FIXED_VALUE) continue;
    for (unsigned int use : key.uses) cmds[use]->SetValue(&key.value);
  }
  if (target.count == 0) return true;

  double* out = target.at(0) + compOffset;
  const std::size_t outStride = static_cast<std::size_t>(target.stride);
  const std::size_t nodeCount = static_cast<std::size_t>(target.count);

  BindColumns(true);
  std::size_t done = 0;
  while (done < nodeCount) {
    const std::size_t count = std::min(kBlockNodes, nodeCount - done);
    if (!RunBlock(done, count, out, outStride)) break;
    done += count;
  }
  // The operands must not keep pointers into this call's scratch.
  BindColumns(false);
  // What the blocks left: every node when a command has no block form, so
  // that, say, an illegal code prints once per node in node order.
  RunNodeByNode(done, nodeCount, out, outStride);
  return true;
}

// Settles everything that does not change from node to node; every check
// comes before the first write.
bool CExpression::PrepareEvaluation(CNodeAry& nodes) {
  sources_.clear();
  useCmds_.clear();
  for (const std::unique_ptr<CCmd>& cmd : cmds) {
    if (!cmd) return false;
  }
  for (const CVarKey& key : keys) {
    for (unsigned int use : key.uses) {
      if (use >= cmds.size()) return false;
    }
    if (key.kind != KEY_NODE_SEGMENT || key.uses.empty()) continue;
    const SegValues source = SegmentOf(nodes, key.segID);
    if (!source.valid() || key.component >= static_cast<unsigned int>(source.len)) return false;

    const std::size_t firstUse = useCmds_.size();
    for (unsigned int use : key.uses) useCmds_.push_back(cmds[use].get());
    // An array without nodes has no values to point at; nothing is read then.
    const double* base = source.count > 0 ? source.at(0) + key.component : nullptr;
    sources_.push_back(SegmentSource{base, static_cast<std::size_t>(source.stride), nullptr, firstUse,
                                     useCmds_.size()});
  }
  if (gathered_.size() < sources_.size() * kBlockNodes) gathered_.resize(sources_.size() * kBlockNodes);
  for (std::size_t k = 0; k < sources_.size(); ++k) sources_[k].column = gathered_.data() + k * kBlockNodes;
  return true;
}

// Points each used segment key's operands at its gathered column, in key
// order, so that a later key wins as it does node by node; or takes the
// columns back.
void CExpression::BindColumns(bool bind) {
  for (const SegmentSource& source : sources_) {
    for (std::size_t u = source.firstUse; u < source.endUse; ++u) {
      useCmds_[u]->SetColumn(bind ? source.column : nullptr);
    }
  }
}

bool CExpression::RunBlock(std::size_t begin, std::size_t count, double* out,
                           std::size_t outStride) {
  for (const SegmentSource& source : sources_) {
    GatherColumn(source.base + begin * source.stride, source.stride, count, source.column);
  }
  columns_.Begin(count);
  for (const std::unique_ptr<CCmd>& cmd : cmds) {
    if (!cmd->DoBlock(columns_)) return false;
  }
  // Every read of the block came before this write, and each node reads
  // and writes only its own rows: as node by node, a key bound to the
  // target segment sees the node's previous value.
  // A compiled list leaves exactly one value; a hand-built one may leave none.
  const double none = 0.0;
  const CColumn result = columns_.Depth() > 0 ? columns_.Bottom() : CColumn{&none, true};
  ScatterColumn(result, count, out + begin * outStride, outStride);
  return true;
}

void CExpression::RunNodeByNode(std::size_t begin, std::size_t end, double* out,
                                std::size_t outStride) {
  CCmd* const* useCmds = useCmds_.data();
  for (std::size_t i = begin; i < end; ++i) {
    // Read before the write below, so a key bound to the target segment
    // sees the node's previous value.
    for (const SegmentSource& source : sources_) {
      const double v = source.base[i * source.stride];
      for (std::size_t u = source.firstUse; u < source.endUse; ++u) useCmds[u]->SetValue(&v);
    }
    stack_.clear();
    for (const std::unique_ptr<CCmd>& cmd : cmds) cmd->DoOperation(stack_);
    // A compiled list leaves exactly one value; a hand-built one may leave none.
    out[i * outStride] = stack_.empty() ? 0.0 : stack_.front();
  }
}
