// A node array: per-node quantities (segments) stored side by side in value
// blocks of one row per node. Value c of node i in segment s is
//   blockValues[s.block][i * blockStride[s.block] + s.offset + c];
// callers reach it through FindSegValues (mesh/seg_values.h).
#pragma once

#include <string>
#include <vector>

#include "mesh/life_trace.h"

struct CNodeSeg {
  int id = 0;        // segment id; in a request, the id asked for
  std::string name;  // informational only
  int len = 0;       // values per node
  int block = 0;     // value block holding it (set by the array)
  int offset = 0;    // first value's position in a row (set by the array)
};

// Carries one segment's values into a node array: entry j's value c is
// values[j * len + c]. A negative len or size allocates no values.
class CSubVec {
 public:
  CSubVec(int len, int size);
  virtual ~CSubVec();
  CSubVec(const CSubVec&) = delete;
  CSubVec& operator=(const CSubVec&) = delete;

  int len;
  int size;
  double* values;
};

class CNodeAry {
 public:
  CNodeAry(int id, int nodeCount);
  CNodeAry(const CNodeAry&) = default;
  CNodeAry& operator=(const CNodeAry&) = default;
  // Moves hand the blocks over and leave the source quiet (see LifeTrace).
  CNodeAry(CNodeAry&&) = default;
  CNodeAry& operator=(CNodeAry&&) = default;
  virtual ~CNodeAry();

  // Adds the descriptors' segments to the end of the block's rows and
  // returns the id each got; a descriptor with len below 1 is refused and
  // gets -1 in the result. A negative block is refused as a whole: every
  // descriptor gets -1 and nothing changes.
  std::vector<int> AddSegment(int block, const std::vector<CNodeSeg>& descriptors);
  // Copies vec into the segment; false when the id is unknown or vec does
  // not hold exactly nodeCount entries of the segment's len.
  bool SetSegmentValue(int id, const CSubVec& vec);
  bool IsSegID(int id) const;
  int GetFreeSegID() const;
  int GetSegIndex(int id) const;
  int AddSegID(int id);
  bool ClearSegment();

  // The array handed out for an id that names none: no nodes, no segments.
  static CNodeAry& None();

  int id;
  int nodeCount;
  std::string name;
  std::vector<int> segIDs;
  std::vector<int> segIndex;
  std::vector<int> blockStride;
  std::vector<std::vector<double>> blockValues;
  std::vector<CNodeSeg> segs;

 private:
  struct Silent {};
  CNodeAry(Silent, int id, int nodeCount);

  LifeTrace trace_;
};
