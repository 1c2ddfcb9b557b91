// An element array: elements of one type whose segments hold len integers
// each, side by side in rows. Integer c of element e in segment s is
//   values[e * rowLen + s.offset + c].
#pragma once

#include <string>
#include <vector>

#include "mesh/life_trace.h"

enum { EDGE2D = 0, TRI2D = 1 };

struct CElemSeg {
  int id = 0;      // segment id; in a request, the id asked for
  int idNA = 0;    // ID_NA of the node array the node numbers refer to
  int len = 0;     // integers per element
  int tag = 0;     // carried along, not interpreted
  int offset = 0;  // first integer's position in a row (set by the array)
};

class CElemAry {
 public:
  CElemAry(int id, int elemCount, int elemType);
  CElemAry(const CElemAry&) = default;
  CElemAry& operator=(const CElemAry&) = default;
  // Moves hand the values over and leave the source quiet (see LifeTrace).
  CElemAry(CElemAry&&) = default;
  CElemAry& operator=(CElemAry&&) = default;
  virtual ~CElemAry();

  // Returns the id each descriptor got; a descriptor with len below 1 is
  // refused and gets -1 in the result.
  std::vector<int> AddSegment(const std::vector<CElemSeg>& descriptors);
  // Copies count * len integers into the segment; false when the id is
  // unknown, len is not the segment's len or count is not elemCount.
  bool SetSegmentValue(int id, int count, int len, const int* data);
  bool IsSegID(int id) const;
  int GetFreeSegID() const;
  int GetSegIndex(int id) const;
  int AddSegID(int id);
  // The segment with that id; a zeroed segment (len 0) when none has it
  // (the rule in mesh/id_table.h).
  CElemSeg& GetSegment(int id);

  // The array handed out for an id that names none: no elements, no segments.
  static CElemAry& None();

  int id;
  std::string name;
  int elemType;
  int elemCount;
  int rowLen;
  std::vector<int> values;
  std::vector<CElemSeg> segs;
  std::vector<int> segIDs;
  std::vector<int> segIndex;

 private:
  LifeTrace trace_;
};
