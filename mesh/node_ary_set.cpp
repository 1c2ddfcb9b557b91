/*
 * Stores node arrays in one vector, with an id table translating each id to a position that stays
 * valid because arrays are only appended until the destructor clears them.
 */
#include "mesh/node_ary_set.h"


#include "mesh/id_table.h"
#include "text/console.h"
#include "text/messages.h"

CNodeArySet::CNodeArySet() {
  console::Line() << msg::kNodeArySetCreated;
  arys.reserve(64);
}

CNodeArySet::~CNodeArySet() {
  console::Line() << msg::kNodeArySetDestroyed;
  index.clear();
  ids.clear();
  arys.clear();  // each array prints its own line, in the order added
}

// Callers must use the returned id: with 1 and 2 taken, a request for 1 still adds an array, under
// 3.
int CNodeArySet::AddNodeAry(int requested, int nodeCount) {
  const idtable::Claim claim = idtable::ClaimId(index, ids, requested, static_cast<int>(arys.size()));
  idtable::TraceClaim(claim, requested, msg::kIdNaAssigned, msg::kIdNaReassigned);
  const int given = claim.id;
  const CNodeAry made(given, nodeCount);
  arys.push_back(made);  // a copy: the made one prints its destruction
  return given;
}

// Reserves nothing, so repeated calls give the same id until an array is added.
int CNodeArySet::GetFreeID() const { return idtable::FreeId(index); }

bool CNodeArySet::IsID(int id) const { return GetIndex(id) != -1; }

int CNodeArySet::GetIndex(int id) const { return idtable::Lookup(index, id); }

CNodeAry& CNodeArySet::GetNodeAry(int id) {
  const int k = GetIndex(id);
  return k < 0 ? CNodeAry::None() : arys[k];
}
