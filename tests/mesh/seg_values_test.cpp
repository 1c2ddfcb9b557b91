/*
 * Checks that a segment id resolves to a strided view of that segment's numbers inside a block of
 * a node array. The fixture fills two blocks with values that encode their own position, and the
 * tests compare what the const and mutable look-ups reach against them. Unknown ids, rows widened
 * later and arrays without nodes cover the edges.
 */
#include "mesh/seg_values.h"

#include <gtest/gtest.h>

#include <utility>

#include "tests/mesh/trace_capture.h"

namespace {

CNodeSeg Seg(int id, int len) {
  CNodeSeg s;
  s.id = id;
  s.len = len;
  return s;
}

// Three nodes; block 0 holds segments 1 (len 2) and 2 (len 1), block 1
// holds segment 3 (len 2). Every value is 100 * block + 10 * node + position in
// the row, so a view that adds the wrong stride or offset reads another number.
class SegValuesTest : public testing::Test {
 protected:
  void SetUp() override {
    Captured([&] {
      na = new CNodeAry(1, 3);
      na->AddSegment(0, {Seg(1, 2), Seg(2, 1)});
      na->AddSegment(1, {Seg(3, 2)});
    });
    // Filled only after both AddSegment calls, when the strides are final: 2 + 1 = 3 in block 0
    // and 2 in block 1.
    for (int b = 0; b < 2; ++b)
      for (int i = 0; i < 3; ++i)
        for (int p = 0; p < na->blockStride[b]; ++p)
          na->blockValues[b][i * na->blockStride[b] + p] = 100 * b + 10 * i + p;
  }
  void TearDown() override {
    Captured([&] { delete na; });
  }
  CNodeAry* na = nullptr;
};

TEST_F(SegValuesTest, ViewReachesEachSegmentsValuesOfEveryNode) {
  struct {
    int id, block, offset, len, stride;
  } cases[] = {{1, 0, 0, 2, 3}, {2, 0, 2, 1, 3}, {3, 1, 0, 2, 2}};
  for (const auto& c : cases) {
    const SegValues v = FindSegValues(*na, c.id);
    const ConstSegValues cv = FindSegValues(std::as_const(*na), c.id);
    ASSERT_TRUE(v.valid()) << c.id;
    EXPECT_EQ(v.len, c.len);
    EXPECT_EQ(v.stride, c.stride);
    EXPECT_EQ(v.count, 3);
    EXPECT_EQ(cv.base, v.base);
    for (int i = 0; i < 3; ++i)
      for (int k = 0; k < c.len; ++k)
        EXPECT_EQ(cv.at(i)[k], 100 * c.block + 10 * i + c.offset + k) << c.id << " " << i << " " << k;
  }
  // Writes through the view land in the block.
  FindSegValues(*na, 2).at(1)[0] = -7.0;
  // Segment 2 sits at offset 2 of a row of 3, so node 1 has it at index 5.
  EXPECT_EQ(na->blockValues[0][1 * 3 + 2], -7.0);
}

TEST_F(SegValuesTest, IdThatNamesNoSegmentGivesTheEmptyView) {
  for (int id : {0, -1, 4, 254, 300}) {
    const ConstSegValues v = FindSegValues(std::as_const(*na), id);
    EXPECT_FALSE(v.valid()) << id;
    EXPECT_EQ(v.base, nullptr) << id;
    EXPECT_EQ(v.count, 0) << id;
    EXPECT_EQ(v.len, 0) << id;
  }
}

TEST_F(SegValuesTest, ViewFoundAgainAfterAWideningFollowsTheNewRows) {
  // Four more values widen each row of block 0 from 3 to 7, so node 2's value 22 moves from index
  // 8 to 16.
  Captured([&] { na->AddSegment(0, {Seg(5, 4)}); });
  const ConstSegValues v = FindSegValues(std::as_const(*na), 2);
  EXPECT_EQ(v.stride, 7);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(v.at(i)[0], 10 * i + 2) << i;
}

// A negative node count must act like 0. Validity says that the segment exists, not that base can
// be read: here base is null.
TEST(SegValues, ArrayWithoutNodesGivesAValidViewOfNoNodes) {
  for (int nodeCount : {0, -4}) {
    Captured([&] {
      CNodeAry na(1, nodeCount);
      na.AddSegment(0, {Seg(1, 2), Seg(2, 1)});
      const SegValues v = FindSegValues(na, 2);
      EXPECT_TRUE(v.valid());
      EXPECT_EQ(v.count, 0) << nodeCount;
      EXPECT_EQ(v.base, nullptr) << nodeCount;
    });
  }
}

TEST(SegValues, StandInArrayOfAnUnknownIdGivesTheEmptyView) {
  EXPECT_FALSE(FindSegValues(CNodeAry::None(), 1).valid());
}

}  // namespace
