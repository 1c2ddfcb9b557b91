// Owns the node arrays and names each by an ID_NA.
#pragma once

#include <vector>

#include "mesh/node_ary.h"

class CNodeArySet {
 public:
  CNodeArySet();
  virtual ~CNodeArySet();
  CNodeArySet(const CNodeArySet&) = delete;
  CNodeArySet& operator=(const CNodeArySet&) = delete;

  int AddNodeAry(int id, int nodeCount);
  int GetFreeID() const;
  bool IsID(int id) const;
  int GetIndex(int id) const;
  // The array with that id; CNodeAry::None() for an id that names none
  // (the rule in mesh/id_table.h).
  CNodeAry& GetNodeAry(int id);

  std::vector<CNodeAry> arys;
  std::vector<int> ids;
  std::vector<int> index;
};
