#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mesh/elem_ary_set.h"
#include "text/messages.h"
#include "mesh/node_ary_set.h"
#include "tests/mesh/trace_capture.h"

namespace {

std::string NaAssigned(const std::string& n) { return msg::kIdNaAssigned + n; }
std::string NaReassigned(const std::string& given, const std::string& asked) {
  return msg::kIdNaReassigned + given + " " + asked;
}
std::string EaAssigned(const std::string& n) { return msg::kIdEaAssigned + n; }
std::string EaReassigned(const std::string& given, const std::string& asked) {
  return msg::kIdEaReassigned + given + " " + asked;
}

// Sets made and destroyed with their own trace lines swallowed.
template <typename Set>
struct Quiet {
  std::unique_ptr<Set> set;
  Quiet() {
    Captured([&] { set = std::make_unique<Set>(); });
  }
  ~Quiet() {
    Captured([&] { set.reset(); });
  }
  Set* operator->() { return set.get(); }
};

// ---- node array set ----

TEST(NodeArySet, NewSetHasNoIds) {
  Quiet<CNodeArySet> s;
  EXPECT_EQ(s->GetFreeID(), 1);
  for (int id : {1, 0, -1, 255}) {
    EXPECT_EQ(s->GetIndex(id), -1);
    EXPECT_FALSE(s->IsID(id));
  }
  EXPECT_EQ(s->arys.capacity(), 64u);
}

TEST(NodeArySet, RequestedIdsAndTheirLines) {
  const std::string made = Lines({msg::kNodeAryCreated, msg::kNodeAryDestroyed});
  struct Case {
    std::vector<int> earlier;  // ids requested before, on a new set
    int requested;
    int given;
    std::string idLine;
  } cases[] = {
      {{}, 1, 1, NaAssigned("1")},
      {{1}, 1, 2, NaReassigned("2", "1")},
      {{}, 0, 1, NaReassigned("1", "0")},
      {{}, -1, 1, NaReassigned("1", "4294967295")},
      {{}, 300, 1, NaReassigned("1", "300")},
      {{}, 255, 1, NaReassigned("1", "255")},
      {{}, 254, 254, NaAssigned("254")},
      {{5}, 3, 3, NaAssigned("3")},
      {{1, 3}, 3, 2, NaReassigned("2", "3")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requested);
    Quiet<CNodeArySet> s;
    for (int id : c.earlier) Captured([&] { s->AddNodeAry(id, 1); });
    int given = 0;
    EXPECT_EQ(Captured([&] { given = s->AddNodeAry(c.requested, 10); }), Lines({c.idLine}) + made);
    EXPECT_EQ(given, c.given);
    EXPECT_EQ(s->GetIndex(given), static_cast<int>(c.earlier.size()));
    EXPECT_EQ(s->ids.back(), given);
    EXPECT_EQ(s->arys.back().id, given);
    EXPECT_EQ(s->arys.back().nodeCount, 10);
  }
}

TEST(NodeArySet, KeptIdLeavesLowerIdsFree) {
  Quiet<CNodeArySet> s;
  Captured([&] { EXPECT_EQ(s->AddNodeAry(5, 10), 5); });
  EXPECT_EQ(s->index.size(), 6u);
  EXPECT_EQ(s->index[0], -1);
  EXPECT_EQ(s->GetFreeID(), 1);
  EXPECT_TRUE(s->IsID(5));
  EXPECT_FALSE(s->IsID(4));
  EXPECT_EQ(s->GetIndex(6), -1);
}

TEST(NodeArySet, GetNodeAryOfUnknownIdGivesQuietEmptyArray) {
  Quiet<CNodeArySet> s;
  Captured([&] { s->AddNodeAry(1, 10); });
  EXPECT_EQ(&s->GetNodeAry(1), &s->arys[0]);
  for (int id : {0, 2, -1, 300}) {
    EXPECT_EQ(Captured([&] {
                const CNodeAry& none = s->GetNodeAry(id);
                EXPECT_EQ(none.nodeCount, 0);
                EXPECT_TRUE(none.segs.empty());
              }),
              "");
  }
}

TEST(NodeArySet, DestructionPrintsSetThenEachArray) {
  auto s = std::make_unique<CNodeArySet>();
  Captured([&] {
    s->AddNodeAry(1, 10);
    s->AddNodeAry(2, 10);
  });
  EXPECT_EQ(Captured([&] { s.reset(); }),
            Lines({msg::kNodeArySetDestroyed, msg::kNodeAryDestroyed, msg::kNodeAryDestroyed}));
}

TEST(NodeArySet, ConstructionLine) {
  std::unique_ptr<CNodeArySet> s;
  EXPECT_EQ(Captured([&] { s = std::make_unique<CNodeArySet>(); }), Lines({msg::kNodeArySetCreated}));
  Captured([&] { s.reset(); });
}

// Past the reserved 64 the arrays move; each keeps its segments and values,
// the move prints nothing, and the set's destruction still prints one line
// per array.
TEST(NodeArySet, RelocationKeepsEverySegmentAndValue) {
  auto s = std::make_unique<CNodeArySet>();
  const int count = 70;
  auto fill = [&](int id) {
    CNodeAry& na = s->GetNodeAry(id);
    CNodeSeg a, b;
    a.id = 1, a.len = 2, a.name = "a";
    b.id = 1, b.len = 1, b.name = "b";
    na.AddSegment(0, {a});
    na.AddSegment(1, {b});
    for (int i = 0; i < na.nodeCount; ++i) {
      na.blockValues[0][i * 2] = id * 1000 + i;
      na.blockValues[0][i * 2 + 1] = -id;
      na.blockValues[1][i] = id + 0.25;
    }
  };
  for (int k = 1; k <= count; ++k) {
    std::string out = Captured([&] { EXPECT_EQ(s->AddNodeAry(s->GetFreeID(), k), k); });
    EXPECT_EQ(out, Lines({NaAssigned(std::to_string(k)), msg::kNodeAryCreated, msg::kNodeAryDestroyed}));
    Captured([&] { fill(k); });
  }
  EXPECT_GT(s->arys.capacity(), 64u);
  for (int k = 1; k <= count; ++k) {
    const CNodeAry& na = s->GetNodeAry(k);
    ASSERT_EQ(na.id, k);
    ASSERT_EQ(na.nodeCount, k);
    ASSERT_EQ(na.segs.size(), 2u);
    EXPECT_EQ(na.segs[1].id, 2);
    EXPECT_EQ(na.segs[1].block, 1);
    for (int i = 0; i < k; ++i) {
      EXPECT_EQ(na.blockValues[0][i * 2], k * 1000 + i);
      EXPECT_EQ(na.blockValues[0][i * 2 + 1], -k);
      EXPECT_EQ(na.blockValues[1][i], k + 0.25);
    }
  }
  std::string expected = Lines({msg::kNodeArySetDestroyed});
  for (int k = 0; k < count; ++k) expected += Lines({msg::kNodeAryDestroyed});
  EXPECT_EQ(Captured([&] { s.reset(); }), expected);
}

// Once 1..254 are taken the free id is the table's length, and such an id
// is then given even though it could not be asked for.
TEST(NodeArySet, FreeIdRunsPast254) {
  Quiet<CNodeArySet> s;
  Captured([&] {
    for (int k = 1; k <= 254; ++k) s->AddNodeAry(k, 1);
  });
  EXPECT_EQ(s->GetFreeID(), 255);
  EXPECT_EQ(Captured([&] { EXPECT_EQ(s->AddNodeAry(255, 1), 255); }),
            Lines({NaReassigned("255", "255"), msg::kNodeAryCreated, msg::kNodeAryDestroyed}));
  EXPECT_EQ(s->GetIndex(255), 254);
  EXPECT_EQ(s->GetFreeID(), 256);
}

// ---- element array set ----

TEST(ElemArySet, NewSetHasNoIds) {
  Quiet<CElemArySet> s;
  EXPECT_EQ(s->GetFreeID(), 1);
  for (int id : {1, 0, -1, 255}) {
    EXPECT_EQ(s->GetIndex(id), -1);
    EXPECT_FALSE(s->IsID(id));
  }
  EXPECT_EQ(s->arys.capacity(), 64u);
  EXPECT_GE(s->index.capacity(), 256u);
}

TEST(ElemArySet, RequestedIdsAndTheirLines) {
  const std::string made = Lines({msg::kElemAryDestroyed});
  struct Case {
    std::vector<int> earlier;
    int requested;
    int given;
    std::string idLine;
  } cases[] = {
      {{}, 1, 1, EaAssigned("1")},
      {{1}, 1, 2, EaReassigned("2", "1")},
      {{}, 0, 1, EaReassigned("1", "0")},
      {{}, -1, 1, EaReassigned("1", "4294967295")},
      {{}, 300, 1, EaReassigned("1", "300")},
      {{}, 9, 9, EaAssigned("9")},
      {{2}, 2, 1, EaReassigned("1", "2")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requested);
    Quiet<CElemArySet> s;
    for (int id : c.earlier) Captured([&] { s->AddElemAry(id, 1, EDGE2D); });
    int given = 0;
    EXPECT_EQ(Captured([&] { given = s->AddElemAry(c.requested, 50, TRI2D); }), Lines({c.idLine}) + made);
    EXPECT_EQ(given, c.given);
    EXPECT_EQ(s->GetIndex(given), static_cast<int>(c.earlier.size()));
    const CElemAry& ea = s->arys.back();
    EXPECT_EQ(ea.id, given);
    EXPECT_EQ(ea.elemCount, 50);
    EXPECT_EQ(ea.elemType, TRI2D);
    EXPECT_EQ(ea.name, std::string(msg::kTriAryNameFormat, sizeof msg::kTriAryNameFormat - 3) + std::to_string(given));
  }
}

TEST(ElemArySet, KeptIdLeavesLowerIdsFree) {
  Quiet<CElemArySet> s;
  Captured([&] { EXPECT_EQ(s->AddElemAry(9, 80, EDGE2D), 9); });
  EXPECT_EQ(s->GetFreeID(), 1);
  EXPECT_EQ(s->index.size(), 10u);
  EXPECT_EQ(s->GetIndex(9), 0);
  EXPECT_EQ(s->GetIndex(-9), -1);
  EXPECT_EQ(s->GetIndex(10), -1);
}

TEST(ElemArySet, ConstructionAndDestructionLines) {
  std::unique_ptr<CElemArySet> s;
  EXPECT_EQ(Captured([&] { s = std::make_unique<CElemArySet>(); }), Lines({msg::kElemArySetCreated}));
  Captured([&] {
    for (int k = 0; k < 5; ++k) s->AddElemAry(s->GetFreeID(), 4, k == 0 ? TRI2D : EDGE2D);
  });
  std::string expected = Lines({msg::kElemArySetDestroyed});
  for (int k = 0; k < 5; ++k) expected += Lines({msg::kElemAryDestroyed});
  EXPECT_EQ(Captured([&] { s.reset(); }), expected);
}

TEST(ElemArySet, RelocationKeepsEverySegmentAndInteger) {
  auto s = std::make_unique<CElemArySet>();
  const int count = 70;
  for (int k = 1; k <= count; ++k) {
    std::string out = Captured([&] { EXPECT_EQ(s->AddElemAry(s->GetFreeID(), k, EDGE2D), k); });
    EXPECT_EQ(out, Lines({EaAssigned(std::to_string(k)), msg::kElemAryDestroyed}));
    CElemAry& ea = s->arys[s->GetIndex(k)];
    CElemSeg seg;
    seg.id = 1, seg.idNA = k, seg.len = 2, seg.tag = k + 1;
    ea.AddSegment({seg});
    std::vector<int> data(2 * k);
    for (int e = 0; e < 2 * k; ++e) data[e] = k * 100 + e;
    ASSERT_TRUE(ea.SetSegmentValue(1, k, 2, data.data()));
  }
  EXPECT_GT(s->arys.capacity(), 64u);
  for (int k = 1; k <= count; ++k) {
    const CElemAry& ea = s->arys[s->GetIndex(k)];
    ASSERT_EQ(ea.id, k);
    ASSERT_EQ(ea.segs.size(), 1u);
    EXPECT_EQ(ea.segs[0].idNA, k);
    EXPECT_EQ(ea.segs[0].tag, k + 1);
    ASSERT_EQ(ea.values.size(), static_cast<size_t>(2 * k));
    for (int e = 0; e < 2 * k; ++e) EXPECT_EQ(ea.values[e], k * 100 + e);
  }
  std::string expected = Lines({msg::kElemArySetDestroyed});
  for (int k = 0; k < count; ++k) expected += Lines({msg::kElemAryDestroyed});
  EXPECT_EQ(Captured([&] { s.reset(); }), expected);
}

}  // namespace
