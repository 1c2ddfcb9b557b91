#include "mesh/node_ary.h"

#include <cstddef>
#include <cstdio>
#include <type_traits>

#include "mesh/id_table.h"
#include "mesh/rows.h"
#include "text/console.h"
#include "text/messages.h"

// Sets relocate their arrays by moving them; that must not throw or the
// vector would fall back to copying.
static_assert(std::is_nothrow_move_constructible<CNodeAry>::value, "CNodeAry must move without throwing");

// ---- CSubVec ----

CSubVec::CSubVec(int len, int size) : len(len), size(size), values(new double[rows::Extent(size, len)]) {
  console::Line() << msg::kSubVecCreated;
}

CSubVec::~CSubVec() {
  console::Line() << msg::kSubVecDestroyed;
  delete[] values;
}

// ---- CNodeAry ----

CNodeAry::CNodeAry(int id, int nodeCount) : id(id), nodeCount(nodeCount) {
  console::Line() << msg::kNodeAryCreated;
}

CNodeAry::CNodeAry(Silent, int id, int nodeCount) : id(id), nodeCount(nodeCount), trace_(true) {}

CNodeAry::~CNodeAry() {
  if (!trace_.Quiet()) console::Line() << msg::kNodeAryDestroyed;
  ClearSegment();
}

CNodeAry& CNodeAry::None() {
  // Leaked on purpose: handed out by reference for the whole run, and the
  // static pointer keeps it reachable for leak checkers.
  static CNodeAry* const none = new CNodeAry(Silent{}, 0, 0);
  // A caller may have written into it; give every caller the empty array.
  none->id = 0;
  none->nodeCount = 0;
  none->name.clear();
  none->ClearSegment();
  return *none;
}

std::vector<int> CNodeAry::AddSegment(int block, const std::vector<CNodeSeg>& descriptors) {
  std::vector<int> given;
  given.reserve(descriptors.size());
  if (block < 0) {
    given.assign(descriptors.size(), -1);
    return given;
  }

  const size_t b = static_cast<size_t>(block);
  if (blockStride.size() < b + 1) blockStride.resize(b + 1, 0);
  if (blockValues.size() < b + 1) blockValues.resize(b + 1);

  const int oldStride = blockStride[b];
  int stride = oldStride;
  for (const CNodeSeg& d : descriptors) {
    if (d.len < 1) {
      given.push_back(-1);
      continue;
    }
    const int segId = AddSegID(d.id);
    CNodeSeg seg;
    seg.id = segId;
    seg.name = d.name;
    seg.len = d.len;
    seg.block = block;
    seg.offset = stride;
    segs.push_back(seg);
    given.push_back(segId);
    stride += d.len;
  }

  // Widen every row: old values to the front, the new segments after them.
  if (stride != oldStride || blockValues[b].size() != rows::Extent(nodeCount, stride)) {
    rows::Widen(blockValues[b], nodeCount, oldStride, stride);
    blockStride[b] = stride;
  }

  char buf[32];
  std::snprintf(buf, sizeof buf, msg::kNodeAryNameFormat, id);
  name = buf;
  return given;
}

bool CNodeAry::SetSegmentValue(int segId, const CSubVec& vec) {
  const int k = GetSegIndex(segId);
  if (k < 0) return false;
  const CNodeSeg& s = segs[k];
  if (vec.len != s.len || vec.size != nodeCount) return false;

  rows::CopyIn(vec.values, nodeCount, s.len, blockValues[s.block], blockStride[s.block], s.offset);
  return true;
}

bool CNodeAry::IsSegID(int segId) const { return GetSegIndex(segId) != -1; }

int CNodeAry::GetFreeSegID() const { return idtable::FreeId(segIndex); }

int CNodeAry::GetSegIndex(int segId) const { return idtable::Lookup(segIndex, segId); }

int CNodeAry::AddSegID(int requested) {
  return idtable::ClaimId(segIndex, segIDs, requested, static_cast<int>(segs.size())).id;
}

bool CNodeAry::ClearSegment() {
  blockValues.clear();
  segIndex.clear();
  segIDs.clear();
  blockStride.clear();
  segs.clear();
  return true;
}
