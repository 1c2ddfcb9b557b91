/*
 * Puts CNodeAry through adding segments, storing values, copying and clearing. Values live in
 * blocks, and a block keeps one row per node that its segments share by offset, so adding a
 * segment to a block in use has to move values already stored. The tests show this by writing a
 * pattern with Fill and reading it back with ExpectFilled; both need the segment added first.
 * Construction and destruction print trace lines, as does the CSubVec that carries the values,
 * hence the Captured wrappers.
 */
#include "mesh/node_ary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mesh/seg_values.h"
#include "text/messages.h"
#include "tests/mesh/trace_capture.h"

namespace {

// The literal is split before the digit because a hex escape takes in all hex digits that follow
// it; joined, the 1 would become part of the last escape.
const std::string kName1 = "\x90\xdf\x93\x5f\x94\x7a\x97\xf1" "1";  // the array name formatted with 1

CNodeSeg Seg(int id, const std::string& name, int len) {
  CNodeSeg s;
  s.id = id;
  s.name = name;
  s.len = len;
  return s;
}

// Value c of node i of segment id.
double& Value(CNodeAry& na, int id, int i, int c) { return FindSegValues(na, id).at(i)[c]; }

// A node array of four nodes, made and later destroyed with its trace
// lines swallowed.
class NodeAryTest : public testing::Test {
 protected:
  void SetUp() override {
    Captured([&] { na = std::make_unique<CNodeAry>(1, 4); });
  }
  void TearDown() override {
    Captured([&] { na.reset(); });
  }
  // Fills segment id with 100 * node + component.
  void Fill(int id) {
    const CNodeSeg& s = na->segs[na->GetSegIndex(id)];
    Captured([&] {
      CSubVec v(s.len, na->nodeCount);
      // Half the segment id is added as well: segment 1 holds 301.5 for node 3, component 1.
      // Segment 2 gets whole numbers, so values landing in the wrong one of the two show.
      for (int i = 0; i < na->nodeCount; ++i)
        for (int c = 0; c < s.len; ++c) v.values[i * s.len + c] = 100 * i + c + id * 0.5;
      EXPECT_TRUE(na->SetSegmentValue(id, v));
    });
  }
  void ExpectFilled(int id) {
    const int len = na->segs[na->GetSegIndex(id)].len;
    for (int i = 0; i < na->nodeCount; ++i)
      for (int c = 0; c < len; ++c) EXPECT_EQ(Value(*na, id, i, c), 100 * i + c + id * 0.5) << id << " " << i << " " << c;
  }
  std::unique_ptr<CNodeAry> na;
};

TEST(NodeAryTrace, ConstructionAndDestructionLines) {
  std::unique_ptr<CNodeAry> na;
  EXPECT_EQ(Captured([&] { na = std::make_unique<CNodeAry>(3, 10); }), Lines({msg::kNodeAryCreated}));
  EXPECT_EQ(na->id, 3);
  EXPECT_EQ(na->nodeCount, 10);
  EXPECT_EQ(Captured([&] { na.reset(); }), Lines({msg::kNodeAryDestroyed}));

  std::unique_ptr<CSubVec> v;
  EXPECT_EQ(Captured([&] { v = std::make_unique<CSubVec>(2, 5); }), Lines({msg::kSubVecCreated}));
  EXPECT_EQ(v->len, 2);
  EXPECT_EQ(v->size, 5);
  EXPECT_EQ(Captured([&] { v.reset(); }), Lines({msg::kSubVecDestroyed}));
}

TEST_F(NodeAryTest, NewArrayIsEmpty) {
  EXPECT_EQ(na->name, "");
  EXPECT_TRUE(na->blockValues.empty());
  EXPECT_TRUE(na->blockStride.empty());
  EXPECT_TRUE(na->segs.empty());
  EXPECT_EQ(na->GetFreeSegID(), 1);
  EXPECT_EQ(na->GetSegIndex(1), -1);
  EXPECT_FALSE(na->IsSegID(1));
}

TEST_F(NodeAryTest, SecondSegmentWidensRowsAndKeepsValues) {
  EXPECT_EQ(na->AddSegment(0, {Seg(1, msg::kCoordSegName, 2)}), std::vector<int>{1});
  EXPECT_EQ(na->name, kName1);
  ASSERT_EQ(na->blockStride.size(), 1u);
  EXPECT_EQ(na->blockStride[0], 2);
  EXPECT_EQ(na->segs[0].offset, 0);
  EXPECT_EQ(na->segs[0].block, 0);
  EXPECT_EQ(na->blockValues[0].size(), 8u);
  Fill(1);

  EXPECT_EQ(na->AddSegment(0, {Seg(na->GetFreeSegID(), msg::kValueSegName, 1)}), std::vector<int>{2});
  EXPECT_EQ(na->segs[1].offset, 2);
  EXPECT_EQ(na->segs[1].name, msg::kValueSegName);
  EXPECT_EQ(na->blockStride[0], 3);
  EXPECT_EQ(na->blockValues[0].size(), 12u);
  // Node 3 started at index 6 of 8 and now starts at index 9 of 12, so the rows must be copied to
  // the wider spacing; growing the buffer alone would mix them up.
  ExpectFilled(1);
  Fill(2);
  ExpectFilled(1);
  ExpectFilled(2);
}

TEST_F(NodeAryTest, OneCallGivesConsecutiveOffsets) {
  EXPECT_EQ(na->AddSegment(0, {Seg(1, "a", 2), Seg(2, "b", 3), Seg(3, "c", 1)}), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(na->segs[0].offset, 0);
  EXPECT_EQ(na->segs[1].offset, 2);
  EXPECT_EQ(na->segs[2].offset, 5);
  EXPECT_EQ(na->blockStride[0], 6);
  EXPECT_EQ(na->segIDs, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(na->GetFreeSegID(), 4);  // 1..3 in use: the table's length
}

TEST_F(NodeAryTest, UnusableRequestedIdsGetTheFreeId) {
  na->AddSegment(0, {Seg(1, "a", 1)});
  // 0 and -3 are below 1, 255 and 1000 are above the highest id that can be asked for, and 1 is
  // taken, so these requests get 2 to 6 in turn.
  const int requests[] = {0, -3, 255, 1, 1000};
  int expected = 2;
  for (int r : requests) {
    EXPECT_EQ(na->AddSegment(0, {Seg(r, "x", 1)}), std::vector<int>{expected}) << r;
    ++expected;
  }
  for (size_t k = 0; k < na->segs.size(); ++k) {
    EXPECT_EQ(na->segs[k].id, na->segIDs[k]);
    EXPECT_EQ(na->GetSegIndex(na->segs[k].id), static_cast<int>(k));
  }
  EXPECT_EQ(na->GetSegIndex(0), -1);
  EXPECT_EQ(na->GetSegIndex(-1), -1);
  EXPECT_EQ(na->GetSegIndex(100000), -1);
}

TEST_F(NodeAryTest, RequestedIdIsKeptAndLeavesLowerIdsFree) {
  EXPECT_EQ(na->AddSegment(0, {Seg(7, "a", 1)}), std::vector<int>{7});
  EXPECT_EQ(na->GetFreeSegID(), 1);
  EXPECT_EQ(na->segIndex.size(), 8u);
  EXPECT_EQ(na->segIndex[0], -1);
  EXPECT_EQ(na->GetSegIndex(7), 0);
  EXPECT_EQ(na->AddSegment(0, {Seg(254, "b", 1)}), std::vector<int>{254});
}

TEST_F(NodeAryTest, EmptyDescriptorListKeepsValuesAndSetsName) {
  EXPECT_TRUE(na->AddSegment(0, {}).empty());
  EXPECT_EQ(na->name, kName1);
  na->AddSegment(0, {Seg(1, "a", 2)});
  Fill(1);
  // No width is added here, so the two-wide rows and their values must come through unchanged.
  EXPECT_TRUE(na->AddSegment(0, {}).empty());
  EXPECT_EQ(na->blockStride[0], 2);
  ExpectFilled(1);
}

TEST_F(NodeAryTest, SecondBlockLeavesFirstUntouched) {
  na->AddSegment(0, {Seg(1, "a", 2)});
  Fill(1);
  const double* block0 = na->blockValues[0].data();
  EXPECT_EQ(na->AddSegment(1, {Seg(2, "b", 3)}), std::vector<int>{2});
  ASSERT_EQ(na->blockStride.size(), 2u);
  EXPECT_EQ(na->blockStride[0], 2);
  EXPECT_EQ(na->blockStride[1], 3);
  EXPECT_EQ(na->segs[1].block, 1);
  EXPECT_EQ(na->segs[1].offset, 0);
  // Adding a block may move the list of blocks, but block 0's buffer must keep its address, so
  // pointers into its values stay usable.
  EXPECT_EQ(na->blockValues[0].data(), block0);
  Fill(2);
  ExpectFilled(1);
  ExpectFilled(2);

  // Skipping a block leaves an empty one in between.
  na->AddSegment(3, {Seg(3, "c", 1)});
  EXPECT_EQ(na->blockStride, (std::vector<int>{2, 3, 0, 1}));
  EXPECT_TRUE(na->blockValues[2].empty());
}

// len below 1 would give a zero-width or negative row; such a descriptor is
// refused alone and the others in the call still line up without a gap.
TEST_F(NodeAryTest, DescriptorWithLenBelowOneIsRefused) {
  // The accepted lens add up to 2 + 1 = 3, and segment 4 starts at offset 2. Counting the refused
  // 0 and -4 would put it at -2, before the start of the row.
  EXPECT_EQ(na->AddSegment(0, {Seg(1, "a", 2), Seg(2, "zero", 0), Seg(3, "neg", -4), Seg(4, "b", 1)}),
            (std::vector<int>{1, -1, -1, 4}));
  ASSERT_EQ(na->segs.size(), 2u);
  EXPECT_EQ(na->segs[1].offset, 2);
  EXPECT_EQ(na->blockStride[0], 3);
  EXPECT_EQ(na->segIDs, (std::vector<int>{1, 4}));
  EXPECT_EQ(na->GetFreeSegID(), 2);  // the refused ids were not taken
}

TEST_F(NodeAryTest, NegativeBlockIsRefused) {
  // One -1 comes back per descriptor, and the refusal has to come before an id is taken or a block
  // is made.
  EXPECT_EQ(na->AddSegment(-1, {Seg(1, "a", 2), Seg(2, "b", 1)}), (std::vector<int>{-1, -1}));
  EXPECT_TRUE(na->segs.empty());
  EXPECT_TRUE(na->blockValues.empty());
  EXPECT_EQ(na->GetFreeSegID(), 1);
}

// A vector of the wrong shape would be read past its end or only partly:
// refuse it and write nothing.
TEST_F(NodeAryTest, SetSegmentValueRefusesUnknownIdsAndMisshapenVectors) {
  na->AddSegment(0, {Seg(1, "a", 2)});
  Fill(1);
  // The fitting shape for segment 1 is len 2 and size 4. The first three cases have that shape but
  // name no existing segment; the rest miss it by len, by size or by sign.
  struct Case {
    int id, len, size;
  } cases[] = {{2, 2, 4}, {0, 2, 4}, {-1, 2, 4}, {1, 1, 4}, {1, 3, 4}, {1, 2, 3}, {1, 2, 5}, {1, -2, 4}, {1, 2, -4}};
  for (const Case& c : cases) {
    Captured([&] {
      CSubVec v(c.len, c.size);
      // With a negative len or size the product is -8 in both cases here, so the loop does not run
      // and nothing is written to v.
      for (int k = 0; k < c.len * c.size; ++k) v.values[k] = -7;
      EXPECT_FALSE(na->SetSegmentValue(c.id, v)) << c.id << " " << c.len << " " << c.size;
    });
  }
  ExpectFilled(1);
}

TEST_F(NodeAryTest, CopyIsDeepAndOutlivesTheOriginal) {
  na->AddSegment(0, {Seg(1, "a", 2)});
  Fill(1);
  std::unique_ptr<CNodeAry> copy;
  EXPECT_EQ(Captured([&] { copy = std::make_unique<CNodeAry>(*na); }), "");
  EXPECT_NE(copy->blockValues[0].data(), na->blockValues[0].data());
  Value(*copy, 1, 0, 0) = 42;
  ExpectFilled(1);

  Captured([&] { na.reset(); });
  EXPECT_EQ(copy->name, kName1);
  // Read after the original is gone: 100 * 3 + 1 + 0.5.
  EXPECT_EQ(Value(*copy, 1, 3, 1), 301.5);

  // Assignment is as deep and prints nothing.
  Captured([&] { na = std::make_unique<CNodeAry>(2, 4); });
  EXPECT_EQ(Captured([&] { *na = *copy; }), "");
  // The target was made with id 2, so the assignment carries the id over too.
  EXPECT_EQ(na->id, 1);
  EXPECT_NE(na->blockValues[0].data(), copy->blockValues[0].data());
  Value(*copy, 1, 3, 1) = 0;
  EXPECT_EQ(Value(*na, 1, 3, 1), 301.5);
  EXPECT_EQ(Captured([&] { copy.reset(); }), Lines({msg::kNodeAryDestroyed}));
}

TEST_F(NodeAryTest, ClearSegmentEmptiesAllButNameAndCount) {
  na->AddSegment(0, {Seg(1, "a", 2)});
  EXPECT_TRUE(na->ClearSegment());
  EXPECT_TRUE(na->segs.empty());
  EXPECT_TRUE(na->segIDs.empty());
  // The id table has to go along with segs, otherwise an old id would still lead to an index in
  // the emptied list.
  EXPECT_TRUE(na->segIndex.empty());
  EXPECT_TRUE(na->blockStride.empty());
  EXPECT_TRUE(na->blockValues.empty());
  EXPECT_EQ(na->name, kName1);
  EXPECT_EQ(na->nodeCount, 4);
}

// The stand-in for an unknown id is quiet and empty every time, even after
// a caller wrote into it.
TEST(NodeAryNone, IsQuietAndEmpty) {
  EXPECT_EQ(Captured([] {
              CNodeAry& none = CNodeAry::None();
              EXPECT_EQ(none.nodeCount, 0);
              // With nodeCount 0 a block made here has no values, but the segment, its id and the
              // block itself would remain. The next None() call must show none of them.
              none.AddSegment(0, {Seg(1, "a", 2)});
              none.name = "changed";
            }),
            "");
  const CNodeAry& again = CNodeAry::None();
  EXPECT_EQ(again.nodeCount, 0);
  EXPECT_TRUE(again.segs.empty());
  EXPECT_TRUE(again.blockValues.empty());
  EXPECT_EQ(again.name, "");
  EXPECT_EQ(again.GetSegIndex(1), -1);
}

}  // namespace
