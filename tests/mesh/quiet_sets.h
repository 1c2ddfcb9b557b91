// A fresh node array set and element array set whose own trace lines are
// swallowed; the element array set goes first, as the quit keys do it.
#pragma once

#include <memory>

#include "mesh/elem_ary_set.h"
#include "mesh/node_ary_set.h"
#include "tests/mesh/trace_capture.h"

struct QuietSets {
  std::unique_ptr<CNodeArySet> nodes;
  std::unique_ptr<CElemArySet> elems;

  QuietSets() {
    Captured([&] {
      nodes = std::make_unique<CNodeArySet>();
      elems = std::make_unique<CElemArySet>();
    });
  }
  ~QuietSets() {
    Captured([&] {
      elems.reset();
      nodes.reset();
    });
  }
  QuietSets(const QuietSets&) = delete;
  QuietSets& operator=(const QuietSets&) = delete;
};
