// Both sets keep their ids by the one id table; every case runs on each.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mesh/elem_ary_set.h"
#include "mesh/node_ary_set.h"
#include "mesh/seg_values.h"
#include "text/messages.h"
#include "tests/mesh/trace_capture.h"

namespace {

// What differs between the two sets: their calls, their texts, what one
// addition prints and what the test stores in an array to see it kept.
struct NodeSet {
  using Set = CNodeArySet;
  using Ary = CNodeAry;
  static constexpr const char* kSetCreated = msg::kNodeArySetCreated;
  static constexpr const char* kSetDestroyed = msg::kNodeArySetDestroyed;
  static constexpr const char* kAryDestroyed = msg::kNodeAryDestroyed;
  static constexpr const char* kKept = msg::kIdNaAssigned;
  static constexpr const char* kReplaced = msg::kIdNaReassigned;
  static constexpr std::size_t kIndexReserve = 0;

  static int Add(Set& s, int id, int size) { return s.AddNodeAry(id, size); }
  static Ary& Get(Set& s, int id) { return s.GetNodeAry(id); }
  static int& Size(Ary& a) { return a.nodeCount; }
  // After the id line: the made array's construction and destruction.
  static std::string MadeLines() { return Lines({msg::kNodeAryCreated, msg::kNodeAryDestroyed}); }
  static void ExpectMade(const Ary& a, int id, int size) {
    EXPECT_EQ(a.id, id);
    EXPECT_EQ(a.nodeCount, size);
  }

  // Two segments in two blocks, values that tell the array k apart.
  static void Fill(Ary& na, int k) {
    CNodeSeg a, b;
    a.id = 1, a.len = 2, a.name = "a";
    b.id = 1, b.len = 1, b.name = "b";
    na.AddSegment(0, {a});
    na.AddSegment(1, {b});
    const SegValues xy = FindSegValues(na, 1), v = FindSegValues(na, 2);
    for (int i = 0; i < na.nodeCount; ++i) {
      xy.at(i)[0] = k * 1000 + i;
      xy.at(i)[1] = -k;
      v.at(i)[0] = k + 0.25;
    }
  }
  static void ExpectFilled(const Ary& na, int k) {
    ASSERT_EQ(na.id, k);
    ASSERT_EQ(na.nodeCount, k);
    ASSERT_EQ(na.segs.size(), 2u);
    EXPECT_EQ(na.segs[1].id, 2);
    EXPECT_EQ(na.segs[1].block, 1);
    EXPECT_EQ(na.blockStride, (std::vector<int>{2, 1}));
    for (int i = 0; i < k; ++i) {
      EXPECT_EQ(na.blockValues[0][i * 2], k * 1000 + i);
      EXPECT_EQ(na.blockValues[0][i * 2 + 1], -k);
      EXPECT_EQ(na.blockValues[1][i], k + 0.25);
    }
  }
};

struct ElemSet {
  using Set = CElemArySet;
  using Ary = CElemAry;
  static constexpr const char* kSetCreated = msg::kElemArySetCreated;
  static constexpr const char* kSetDestroyed = msg::kElemArySetDestroyed;
  static constexpr const char* kAryDestroyed = msg::kElemAryDestroyed;
  static constexpr const char* kKept = msg::kIdEaAssigned;
  static constexpr const char* kReplaced = msg::kIdEaReassigned;
  static constexpr std::size_t kIndexReserve = 256;

  static int Add(Set& s, int id, int size) { return s.AddElemAry(id, size, TRI2D); }
  static Ary& Get(Set& s, int id) { return s.GetElemAry(id); }
  static int& Size(Ary& a) { return a.elemCount; }
  // After the id line: only the made array's destruction.
  static std::string MadeLines() { return Lines({msg::kElemAryDestroyed}); }
  static void ExpectMade(const Ary& a, int id, int size) {
    EXPECT_EQ(a.id, id);
    EXPECT_EQ(a.elemCount, size);
    EXPECT_EQ(a.elemType, TRI2D);
    EXPECT_EQ(a.name, std::string(msg::kTriAryNameFormat, sizeof msg::kTriAryNameFormat - 3) + std::to_string(id));
  }

  // One segment whose idNA, tag and integers tell the array k apart.
  static void Fill(Ary& ea, int k) {
    CElemSeg seg;
    seg.id = 1, seg.idNA = k, seg.len = 2, seg.tag = k + 1;
    ea.AddSegment({seg});
    std::vector<int> data(2 * k);
    for (int e = 0; e < 2 * k; ++e) data[e] = k * 100 + e;
    ASSERT_TRUE(ea.SetSegmentValue(1, k, 2, data.data()));
  }
  static void ExpectFilled(const Ary& ea, int k) {
    ASSERT_EQ(ea.id, k);
    ASSERT_EQ(ea.segs.size(), 1u);
    EXPECT_EQ(ea.segs[0].idNA, k);
    EXPECT_EQ(ea.segs[0].tag, k + 1);
    ASSERT_EQ(ea.values.size(), static_cast<size_t>(2 * k));
    for (int e = 0; e < 2 * k; ++e) EXPECT_EQ(ea.values[e], k * 100 + e);
  }
};

template <typename T>
class ArySet : public testing::Test {
 protected:
  using Set = typename T::Set;

  // A set made and destroyed with its own trace lines swallowed.
  void SetUp() override { Renew(); }
  void Renew() {
    Captured([&] { set = std::make_unique<Set>(); });
  }
  void TearDown() override {
    Captured([&] { set.reset(); });
  }

  static std::string Kept(const std::string& n) { return Lines({T::kKept + n}); }
  static std::string Replaced(const std::string& given, const std::string& asked) {
    return Lines({T::kReplaced + given + " " + asked});
  }
  // The set's destruction after it held count arrays.
  static std::string DestroyedLines(int count) {
    std::string lines = Lines({T::kSetDestroyed});
    for (int k = 0; k < count; ++k) lines += Lines({T::kAryDestroyed});
    return lines;
  }

  std::unique_ptr<Set> set;
};

using Sets = testing::Types<NodeSet, ElemSet>;
TYPED_TEST_SUITE(ArySet, Sets);

TYPED_TEST(ArySet, NewSetHasNoIds) {
  EXPECT_EQ(this->set->GetFreeID(), 1);
  for (int id : {1, 0, -1, 255}) {
    EXPECT_EQ(this->set->GetIndex(id), -1);
    EXPECT_FALSE(this->set->IsID(id));
  }
  EXPECT_EQ(this->set->arys.capacity(), 64u);
  EXPECT_GE(this->set->index.capacity(), TypeParam::kIndexReserve);
}

TYPED_TEST(ArySet, RequestedIdsAndTheirLines) {
  struct Case {
    std::vector<int> earlier;  // ids requested before, on a new set
    int requested;
    int given;
    std::string idLine;
  } cases[] = {
      {{}, 1, 1, this->Kept("1")},
      {{1}, 1, 2, this->Replaced("2", "1")},
      {{}, 0, 1, this->Replaced("1", "0")},
      {{}, -1, 1, this->Replaced("1", "4294967295")},
      {{}, 300, 1, this->Replaced("1", "300")},
      {{}, 255, 1, this->Replaced("1", "255")},
      {{}, 254, 254, this->Kept("254")},
      {{}, 9, 9, this->Kept("9")},
      {{5}, 3, 3, this->Kept("3")},
      {{2}, 2, 1, this->Replaced("1", "2")},
      {{1, 3}, 3, 2, this->Replaced("2", "3")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requested);
    this->Renew();
    auto& s = *this->set;
    for (int id : c.earlier) Captured([&] { TypeParam::Add(s, id, 1); });
    int given = 0;
    EXPECT_EQ(Captured([&] { given = TypeParam::Add(s, c.requested, 50); }), c.idLine + TypeParam::MadeLines());
    EXPECT_EQ(given, c.given);
    EXPECT_EQ(s.GetIndex(given), static_cast<int>(c.earlier.size()));
    EXPECT_EQ(s.ids.back(), given);
    TypeParam::ExpectMade(s.arys.back(), given, 50);
  }
}

TYPED_TEST(ArySet, KeptIdLeavesLowerIdsFree) {
  for (int kept : {5, 9}) {
    SCOPED_TRACE(kept);
    this->Renew();
    auto& s = *this->set;
    Captured([&] { EXPECT_EQ(TypeParam::Add(s, kept, 10), kept); });
    EXPECT_EQ(s.index.size(), static_cast<std::size_t>(kept + 1));
    EXPECT_EQ(s.index[0], -1);
    EXPECT_EQ(s.GetFreeID(), 1);
    EXPECT_TRUE(s.IsID(kept));
    EXPECT_FALSE(s.IsID(kept - 1));
    EXPECT_EQ(s.GetIndex(kept), 0);
    EXPECT_EQ(s.GetIndex(-kept), -1);
    EXPECT_EQ(s.GetIndex(kept + 1), -1);
  }
}

// The stand-in is quiet and empty at every hand-out, even after a caller
// wrote into it.
TYPED_TEST(ArySet, GetOfUnknownIdGivesQuietEmptyArray) {
  auto& s = *this->set;
  Captured([&] { TypeParam::Add(s, 1, 10); });
  EXPECT_EQ(&TypeParam::Get(s, 1), &s.arys[0]);
  for (int id : {0, 2, -1, 300}) {
    EXPECT_EQ(Captured([&] {
                auto& none = TypeParam::Get(s, id);
                EXPECT_EQ(TypeParam::Size(none), 0) << id;
                EXPECT_TRUE(none.segs.empty()) << id;
                TypeParam::Size(none) = 7;
              }),
              "");
  }
  EXPECT_EQ(TypeParam::Size(s.arys[0]), 10);
}

TYPED_TEST(ArySet, ConstructionAndDestructionLines) {
  for (int count : {2, 5}) {
    std::unique_ptr<typename TypeParam::Set> s;
    EXPECT_EQ(Captured([&] { s = std::make_unique<typename TypeParam::Set>(); }), Lines({TypeParam::kSetCreated}));
    Captured([&] {
      for (int k = 0; k < count; ++k) TypeParam::Add(*s, s->GetFreeID(), 4);
    });
    EXPECT_EQ(Captured([&] { s.reset(); }), this->DestroyedLines(count));
  }
}

// Past the reserved 64 the arrays move; each keeps its segments and values,
// the move prints nothing, and the set's destruction still prints one line
// per array.
TYPED_TEST(ArySet, RelocationKeepsEverySegmentAndValue) {
  auto& s = *this->set;
  const int count = 70;
  for (int k = 1; k <= count; ++k) {
    const std::string out = Captured([&] { EXPECT_EQ(TypeParam::Add(s, s.GetFreeID(), k), k); });
    EXPECT_EQ(out, this->Kept(std::to_string(k)) + TypeParam::MadeLines());
    Captured([&] { TypeParam::Fill(TypeParam::Get(s, k), k); });
  }
  EXPECT_GT(s.arys.capacity(), 64u);
  for (int k = 1; k <= count; ++k) TypeParam::ExpectFilled(TypeParam::Get(s, k), k);
  EXPECT_EQ(Captured([&] { this->set.reset(); }), this->DestroyedLines(count));
}

// Once 1..254 are taken the free id is the table's length, and such an id
// is then given even though it could not be asked for.
TYPED_TEST(ArySet, FreeIdRunsPast254) {
  auto& s = *this->set;
  Captured([&] {
    for (int k = 1; k <= 254; ++k) TypeParam::Add(s, k, 1);
  });
  EXPECT_EQ(s.GetFreeID(), 255);
  EXPECT_EQ(Captured([&] { EXPECT_EQ(TypeParam::Add(s, 255, 1), 255); }),
            this->Replaced("255", "255") + TypeParam::MadeLines());
  EXPECT_EQ(s.GetIndex(255), 254);
  EXPECT_EQ(s.GetFreeID(), 256);
}

}  // namespace
