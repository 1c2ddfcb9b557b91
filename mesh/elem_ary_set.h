// Owns the element arrays and names each by an ID_EA.
#pragma once

#include <vector>

#include "mesh/elem_ary.h"

class CElemArySet {
 public:
  CElemArySet();
  virtual ~CElemArySet();
  CElemArySet(const CElemArySet&) = delete;
  CElemArySet& operator=(const CElemArySet&) = delete;

  int AddElemAry(int id, int elemCount, int elemType);
  int GetFreeID() const;
  bool IsID(int id) const;
  int GetIndex(int id) const;
  // The array with that id; CElemAry::None() for an id that names none
  // (the rule in mesh/id_table.h).
  CElemAry& GetElemAry(int id);

  std::vector<CElemAry> arys;
  std::vector<int> ids;
  std::vector<int> index;
};
