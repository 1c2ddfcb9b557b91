#include "mesh/elem_ary.h"

#include <cstddef>
#include <cstdio>
#include <type_traits>

#include "mesh/id_table.h"
#include "mesh/rows.h"
#include "text/console.h"
#include "text/messages.h"

// Sets relocate their arrays by moving them; that must not throw or the
// vector would fall back to copying.
static_assert(std::is_nothrow_move_constructible<CElemAry>::value, "CElemAry must move without throwing");

namespace {

const char* NameFormat(int elemType) {
  switch (elemType) {
    case EDGE2D: return msg::kEdgeAryNameFormat;
    case TRI2D: return msg::kTriAryNameFormat;
    default: return nullptr;
  }
}

}  // namespace

CElemAry::CElemAry(int id, int elemCount, int elemType)
    : id(id), elemType(elemType), elemCount(elemCount), rowLen(0) {
  if (const char* format = NameFormat(elemType)) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, id);
    name = buf;
  }
  segs.reserve(64);
  segIndex.reserve(256);
}

CElemAry::~CElemAry() {
  if (!trace_.Quiet()) console::Line() << msg::kElemAryDestroyed;
}

CElemAry& CElemAry::None() {
  // Leaked on purpose, as CNodeAry::None: never destroyed, so it never
  // prints, and the static pointer keeps it reachable for leak checkers.
  static CElemAry* const none = new CElemAry(0, 0, -1);
  // A caller may have written into it; give every caller the empty array.
  // Clearing keeps the storage, so a hand-out never allocates.
  none->id = 0;
  none->name.clear();
  none->elemType = -1;
  none->elemCount = 0;
  none->rowLen = 0;
  none->values.clear();
  none->segs.clear();
  none->segIDs.clear();
  none->segIndex.clear();
  return *none;
}

std::vector<int> CElemAry::AddSegment(const std::vector<CElemSeg>& descriptors) {
  std::vector<int> given;
  given.reserve(descriptors.size());
  const int oldRowLen = rowLen;
  int width = oldRowLen;
  for (const CElemSeg& d : descriptors) {
    if (d.len < 1) {
      given.push_back(-1);
      continue;
    }
    const int segId = AddSegID(d.id);
    CElemSeg seg;
    seg.id = segId;
    seg.idNA = d.idNA;
    seg.len = d.len;
    seg.tag = d.tag;
    seg.offset = width;
    segs.push_back(seg);
    given.push_back(segId);
    width += d.len;
  }
  if (width == oldRowLen) return given;

  // Old integers to the front of every row, the new segments after them.
  rows::Widen(values, elemCount, oldRowLen, width);
  rowLen = width;
  return given;
}

bool CElemAry::SetSegmentValue(int segId, int count, int len, const int* data) {
  const int k = GetSegIndex(segId);
  if (k < 0) return false;
  const CElemSeg& s = segs[k];
  if (len != s.len || count != elemCount) return false;
  if (data == nullptr && count > 0) return false;

  rows::CopyIn(data, elemCount, len, values, rowLen, s.offset);
  return true;
}

bool CElemAry::IsSegID(int segId) const { return GetSegIndex(segId) != -1; }

int CElemAry::GetFreeSegID() const { return idtable::FreeId(segIndex); }

int CElemAry::GetSegIndex(int segId) const { return idtable::Lookup(segIndex, segId); }

int CElemAry::AddSegID(int requested) {
  return idtable::ClaimId(segIndex, segIDs, requested, static_cast<int>(segs.size())).id;
}

CElemSeg& CElemAry::GetSegment(int segId) {
  const int k = GetSegIndex(segId);
  if (k >= 0) return segs[k];
  // Shared stand-in for an unknown id; zeroed on every hand-out so that
  // a caller writing into it cannot leak into the next lookup.
  static CElemSeg none;
  none = CElemSeg{};
  return none;
}
