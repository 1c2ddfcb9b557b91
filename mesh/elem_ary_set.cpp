/*
 * Stores element arrays in one vector and finds them by id through a table of positions, so adding
 * and looking up must agree on where each array sits.
 */
#include "mesh/elem_ary_set.h"


#include "mesh/id_table.h"
#include "text/console.h"
#include "text/messages.h"

CElemArySet::CElemArySet() {
  console::Line() << msg::kElemArySetCreated;
  arys.reserve(64);
  index.reserve(256);
}

CElemArySet::~CElemArySet() {
  console::Line() << msg::kElemArySetDestroyed;
  index.clear();
  ids.clear();
  arys.clear();  // each array prints its own line, in the order added
}

int CElemArySet::AddElemAry(int requested, int elemCount, int elemType) {
  // The position is claimed before the push: with two arrays held, the id maps to 2, exactly where
  // push_back then puts the third.
  const idtable::Claim claim = idtable::ClaimId(index, ids, requested, static_cast<int>(arys.size()));
  idtable::TraceClaim(claim, requested, msg::kIdEaAssigned, msg::kIdEaReassigned);
  const int given = claim.id;
  const CElemAry made(given, elemCount, elemType);
  arys.push_back(made);  // a copy: the made one prints its destruction
  return given;
}

int CElemArySet::GetFreeID() const { return idtable::FreeId(index); }

bool CElemArySet::IsID(int id) const { return GetIndex(id) != -1; }

int CElemArySet::GetIndex(int id) const { return idtable::Lookup(index, id); }

// Adding arrays beyond the capacity of arys invalidates references returned earlier.
CElemAry& CElemArySet::GetElemAry(int id) {
  const int k = GetIndex(id);
  return k < 0 ? CElemAry::None() : arys[k];
}
