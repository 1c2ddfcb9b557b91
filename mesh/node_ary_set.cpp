#include "mesh/node_ary_set.h"

#include <iostream>

#include "mesh/id_table.h"
#include "text/messages.h"

CNodeArySet::CNodeArySet() {
  std::cout << msg::kNodeArySetCreated << std::endl;
  arys.reserve(64);
}

CNodeArySet::~CNodeArySet() {
  std::cout << msg::kNodeArySetDestroyed << std::endl;
  index.clear();
  ids.clear();
  arys.clear();  // each array prints its own line, in the order added
}

int CNodeArySet::AddNodeAry(int requested, int nodeCount) {
  int given;
  if (IsID(requested) || requested == 0 || static_cast<unsigned>(requested) >= 255u) {
    given = GetFreeID();
    idtable::Register(index, ids, given, static_cast<int>(arys.size()));
    std::cout << msg::kIdNaReassigned << static_cast<unsigned>(given) << ' '
              << static_cast<unsigned>(requested) << std::endl;
  } else {
    given = requested;
    idtable::Register(index, ids, given, static_cast<int>(arys.size()));
    std::cout << msg::kIdNaAssigned << static_cast<unsigned>(given) << std::endl;
  }
  const CNodeAry made(given, nodeCount);
  arys.push_back(made);  // a copy: the made one prints its destruction
  return given;
}

int CNodeArySet::GetFreeID() const { return idtable::FreeId(index); }

bool CNodeArySet::IsID(int id) const { return GetIndex(id) != -1; }

int CNodeArySet::GetIndex(int id) const {
  if (id <= 0) return -1;
  return idtable::Lookup(index, id);
}

CNodeAry& CNodeArySet::GetNodeAry(int id) {
  const int k = GetIndex(id);
  return k < 0 ? CNodeAry::None() : arys[k];
}
