// The id table shared by the sets and the arrays: items are named by ids
// 1..254; table[id] is the item's position, -1 where the id is free, and
// table[0] is always -1. Every entry that is not -1 is a position in the
// owner's item list.
//
// The one rule for an id that names nothing (negative, 0, past the table or
// free), for every look-up of the mesh:
//   - GetIndex and GetSegIndex give -1, IsID and IsSegID false;
//   - the look-ups that hand out a reference (CNodeArySet::GetNodeAry,
//     CElemArySet::GetElemAry, CElemAry::GetSegment) give an empty stand-in:
//     an array with no nodes, elements or segments, a segment of len 0;
//   - FindSegValues gives the empty view (valid() false, count 0).
// So a caller that walks what it was handed does nothing for such an id and
// needs no check of its own; the stand-ins are reset at every hand-out.
#pragma once

#include <vector>

namespace idtable {

// Smallest id from 1 up whose entry is -1, else the table's length
// (1 for an empty table).
int FreeId(const std::vector<int>& table);

// table[id] when 0 <= id < length, else -1.
int Lookup(const std::vector<int>& table, int id);

// Whether a requested id can be taken unchanged: 1..254 and free.
bool IsTakeable(const std::vector<int>& table, int requested);

// Registers id at the given position: grows the table with -1 entries when
// it is too short, appends id to ids and points table[id] at position.
void Register(std::vector<int>& table, std::vector<int>& ids, int id, int position);

// The id a request got, and whether it is the one asked for.
struct Claim {
  int id;
  bool asRequested;
};

// Registers the requested id when IsTakeable, else FreeId, at position.
Claim ClaimId(std::vector<int>& table, std::vector<int>& ids, int requested, int position);

// A set's trace line of a claim: `kept` and the id when it was taken as
// asked for, else `replaced`, the id given, a blank and the id asked for,
// all ids as unsigned decimals.
void TraceClaim(const Claim& claim, int requested, const char* kept, const char* replaced);

}  // namespace idtable
