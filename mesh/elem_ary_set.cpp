#include "mesh/elem_ary_set.h"

#include <iostream>

#include "mesh/id_table.h"
#include "text/messages.h"

CElemArySet::CElemArySet() {
  std::cout << msg::kElemArySetCreated << std::endl;
  arys.reserve(64);
  index.reserve(256);
}

CElemArySet::~CElemArySet() {
  std::cout << msg::kElemArySetDestroyed << std::endl;
  index.clear();
  ids.clear();
  arys.clear();  // each array prints its own line, in the order added
}

int CElemArySet::AddElemAry(int requested, int elemCount, int elemType) {
  int given;
  if (IsID(requested) || requested == 0 || static_cast<unsigned>(requested) >= 255u) {
    given = GetFreeID();
    idtable::Register(index, ids, given, static_cast<int>(arys.size()));
    std::cout << msg::kIdEaReassigned << static_cast<unsigned>(given) << ' '
              << static_cast<unsigned>(requested) << std::endl;
  } else {
    given = requested;
    idtable::Register(index, ids, given, static_cast<int>(arys.size()));
    std::cout << msg::kIdEaAssigned << static_cast<unsigned>(given) << std::endl;
  }
  const CElemAry made(given, elemCount, elemType);
  arys.push_back(made);  // a copy: the made one prints its destruction
  return given;
}

int CElemArySet::GetFreeID() const { return idtable::FreeId(index); }

bool CElemArySet::IsID(int id) const { return id != 0 && GetIndex(id) != -1; }

int CElemArySet::GetIndex(int id) const {
  if (static_cast<unsigned>(id) >= index.size()) return -1;
  return index[static_cast<unsigned>(id)];
}

CElemAry& CElemArySet::GetElemAry(int id) {
  const int k = GetIndex(id);
  return k < 0 ? CElemAry::None() : arys[k];
}
