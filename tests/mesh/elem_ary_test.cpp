/*
 * Exercises CElemAry from naming and adding segments to writing, copying and destroying. A segment
 * takes a run of integers in each element's row, and a further segment widens the rows, so the
 * tests write patterned numbers and read them back through the current offset and rowLen. All but
 * the trace test share a fixture holding an array of 5 elements. Destruction prints a trace line,
 * so it runs inside Captured, which either yields the text to compare or keeps it out of the
 * output.
 */
#include "mesh/elem_ary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "text/messages.h"
#include "tests/mesh/trace_capture.h"

namespace {

CElemSeg Seg(int id, int len, int idNA = 1, int tag = 1) {
  CElemSeg s;
  s.id = id;
  s.idNA = idNA;
  s.len = len;
  s.tag = tag;
  return s;
}

// Integer c of element e in segment id, by the element address rule.
int At(const CElemAry& ea, int id, int e, int c) {
  // The id must belong to a segment already added, as GetSegIndex gives -1 otherwise. With rowLen
  // 5 and offset 3, integer 1 of element 2 is values[2 * 5 + 3 + 1], that is values[14].
  const CElemSeg& s = ea.segs[ea.GetSegIndex(id)];
  return ea.values[e * ea.rowLen + s.offset + c];
}

// count rows of len integers: 10 * element + component + base.
std::vector<int> Rows(int count, int len, int base) {
  std::vector<int> data(count * len);
  for (int e = 0; e < count; ++e)
    for (int c = 0; c < len; ++c) data[e * len + c] = 10 * e + c + base;
  return data;
}

void ExpectRows(const CElemAry& ea, int id, int base) {
  const int len = ea.segs[ea.GetSegIndex(id)].len;
  for (int e = 0; e < ea.elemCount; ++e)
    for (int c = 0; c < len; ++c) EXPECT_EQ(At(ea, id, e, c), 10 * e + c + base) << id << " " << e << " " << c;
}

// Element arrays print only when destroyed; keep that out of the way.
class ElemAryTest : public testing::Test {
 protected:
  void TearDown() override {
    // Left to the fixture's own destructor, the array would be destroyed after TearDown, outside
    // the capture.
    Captured([&] { ea.reset(); });
  }
  std::unique_ptr<CElemAry> ea = std::make_unique<CElemAry>(1, 5, TRI2D);
};

TEST(ElemAryTrace, NamesFollowTypeAndOnlyDestructionPrints) {
  // The expected name is the format without its last two characters and terminating zero, followed
  // by the id. Type 7 is neither TRI2D nor EDGE2D and leaves the name empty.
  struct Case {
    int id, count, type;
    std::string name;
  } cases[] = {
      {1, 50, TRI2D, std::string(msg::kTriAryNameFormat, sizeof msg::kTriAryNameFormat - 3) + "1"},
      {2, 80, EDGE2D, std::string(msg::kEdgeAryNameFormat, sizeof msg::kEdgeAryNameFormat - 3) + "2"},
      {3, 10, 7, ""},
      {-12, 10, TRI2D, std::string(msg::kTriAryNameFormat, sizeof msg::kTriAryNameFormat - 3) + "-12"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CElemAry> ea;
    EXPECT_EQ(Captured([&] { ea = std::make_unique<CElemAry>(c.id, c.count, c.type); }), "");
    EXPECT_EQ(ea->name, c.name);
    EXPECT_EQ(ea->elemCount, c.count);
    EXPECT_EQ(ea->elemType, c.type);
    EXPECT_EQ(ea->rowLen, 0);
    EXPECT_TRUE(ea->values.empty());
    EXPECT_EQ(ea->GetFreeSegID(), 1);
    EXPECT_EQ(ea->GetSegIndex(0), -1);
    EXPECT_EQ(Captured([&] { ea.reset(); }), Lines({msg::kElemAryDestroyed}));
  }
}

TEST_F(ElemAryTest, SecondSegmentWidensRowsAndKeepsNodeNumbers) {
  EXPECT_EQ(ea->AddSegment({Seg(ea->GetFreeSegID(), 3, 4, 9)}), std::vector<int>{1});
  EXPECT_EQ(ea->segs[0].offset, 0);
  EXPECT_EQ(ea->segs[0].idNA, 4);
  EXPECT_EQ(ea->segs[0].tag, 9);
  EXPECT_EQ(ea->rowLen, 3);
  const std::vector<int> tri = Rows(5, 3, 0);
  EXPECT_TRUE(ea->SetSegmentValue(1, 5, 3, tri.data()));
  EXPECT_EQ(ea->values, tri);

  EXPECT_EQ(ea->AddSegment({Seg(ea->GetFreeSegID(), 2)}), std::vector<int>{2});
  EXPECT_EQ(ea->segs[1].offset, 3);
  EXPECT_EQ(ea->rowLen, 5);
  EXPECT_EQ(ea->values.size(), 25u);
  // Element 1 had its three integers at 3 to 5 and now has them at 5 to 7, so the old rows must be
  // copied to the new spacing.
  ExpectRows(*ea, 1, 0);
  const std::vector<int> edge = Rows(5, 2, 1000);
  EXPECT_TRUE(ea->SetSegmentValue(2, 5, 2, edge.data()));
  ExpectRows(*ea, 1, 0);
  ExpectRows(*ea, 2, 1000);
}

TEST_F(ElemAryTest, SegmentIdsFollowTheIdRule) {
  // 7 is kept and the table grows to 8 slots. 0, -1 and 255 cannot be requested and take the
  // lowest free ids 1, 2 and 3; the second 7 is a duplicate and becomes 4.
  EXPECT_EQ(ea->AddSegment({Seg(7, 1), Seg(0, 1), Seg(-1, 1), Seg(255, 1), Seg(7, 1)}),
            (std::vector<int>{7, 1, 2, 3, 4}));
  EXPECT_EQ(ea->segIndex.size(), 8u);
  EXPECT_EQ(ea->segIndex[0], -1);
  for (size_t k = 0; k < ea->segs.size(); ++k) {
    EXPECT_EQ(ea->segs[k].id, ea->segIDs[k]);
    EXPECT_EQ(ea->GetSegIndex(ea->segs[k].id), static_cast<int>(k));
    EXPECT_EQ(ea->segs[k].offset, static_cast<int>(k));
  }
  EXPECT_EQ(ea->GetFreeSegID(), 5);
  EXPECT_FALSE(ea->IsSegID(6));
  EXPECT_EQ(ea->GetSegIndex(-5), -1);
  EXPECT_EQ(ea->GetSegIndex(8), -1);
}

TEST_F(ElemAryTest, DescriptorWithLenBelowOneIsRefused) {
  // A refusal is reported as -1 in the descriptor's own place, so the results still line up with
  // the request.
  EXPECT_EQ(ea->AddSegment({Seg(1, 0), Seg(2, 3), Seg(3, -1)}), (std::vector<int>{-1, 2, -1}));
  EXPECT_EQ(ea->GetFreeSegID(), 1);  // the refused ids were not taken
  ASSERT_EQ(ea->segs.size(), 1u);
  EXPECT_EQ(ea->rowLen, 3);
  EXPECT_EQ(ea->values.size(), 15u);
  EXPECT_TRUE(ea->AddSegment({Seg(1, 0)}) == std::vector<int>{-1});
  EXPECT_EQ(ea->rowLen, 3);
}

// A wrong len or count would read past the caller's integers or leave rows
// half written: refuse it and write nothing.
TEST_F(ElemAryTest, SetSegmentValueRefusesUnknownIdsAndWrongShapes) {
  ea->AddSegment({Seg(1, 3)});
  const std::vector<int> good = Rows(5, 3, 0);
  ASSERT_TRUE(ea->SetSegmentValue(1, 5, 3, good.data()));
  // 64 integers cover the largest shape below, 6 * 3 = 18, so a wrongly accepted call would show
  // as -7 in values and not read past the end of bad.
  const std::vector<int> bad(64, -7);
  struct Case {
    int id, count, len;
  } cases[] = {{2, 5, 3}, {0, 5, 3}, {-1, 5, 3}, {1, 5, 2}, {1, 5, 4}, {1, 4, 3}, {1, 6, 3}};
  for (const Case& c : cases) EXPECT_FALSE(ea->SetSegmentValue(c.id, c.count, c.len, bad.data())) << c.id;
  EXPECT_FALSE(ea->SetSegmentValue(1, 5, 3, nullptr));
  EXPECT_EQ(ea->values, good);
}

TEST_F(ElemAryTest, CopyIsDeepAndQuiet) {
  ea->AddSegment({Seg(1, 3)});
  const std::vector<int> data = Rows(5, 3, 0);
  ea->SetSegmentValue(1, 5, 3, data.data());
  std::unique_ptr<CElemAry> copy;
  EXPECT_EQ(Captured([&] { copy = std::make_unique<CElemAry>(*ea); }), "");
  EXPECT_EQ(Captured([&] { ea.reset(); }), Lines({msg::kElemAryDestroyed}));
  ExpectRows(*copy, 1, 0);
  EXPECT_EQ(copy->segs[0].idNA, 1);

  Captured([&] { ea = std::make_unique<CElemAry>(9, 1, EDGE2D); });
  // The target has another id, count and type and no segments, so the rows can only be right
  // afterwards if all their parts were replaced.
  EXPECT_EQ(Captured([&] { *ea = *copy; }), "");
  copy->values[0] = -1;
  ExpectRows(*ea, 1, 0);
  Captured([&] { copy.reset(); });
}

// The stand-in for an unknown id is zeroed on every hand-out.
TEST_F(ElemAryTest, GetSegmentOfUnknownIdGivesZeroedRecord) {
  ea->AddSegment({Seg(1, 3, 4, 9)});
  EXPECT_EQ(ea->GetSegment(1).idNA, 4);
  EXPECT_EQ(&ea->GetSegment(1), &ea->segs[0]);
  for (int id : {0, 2, -1, 1000}) {
    CElemSeg& none = ea->GetSegment(id);
    EXPECT_EQ(none.id, 0);
    EXPECT_EQ(none.idNA, 0);
    EXPECT_EQ(none.len, 0);
    EXPECT_EQ(none.tag, 0);
    EXPECT_EQ(none.offset, 0);
    // Leftovers for the next round: without the clearing, the following unknown id would see 77
    // and 3.
    none.idNA = 77;
    none.len = 3;
  }
  EXPECT_EQ(ea->segs[0].idNA, 4);
}

}  // namespace
