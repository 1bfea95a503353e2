#include "platform/windows/regions.h"

#include <gtest/gtest.h>

#include "platform/files/files.h"

namespace win {
namespace {

class RegionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDriveTable("c:=/tmp/corvane-regions;c:\\windows=/tmp/corvane-regions-win");
    live_ = LiveRegionCount();
  }
  void TearDown() override { EXPECT_EQ(LiveRegionCount(), live_) << "a region leaked"; }
  int live_ = 0;
};

TEST_F(RegionsTest, RectangleExcludesRightAndBottomEdges) {
  HRGN r = CreateRectRgn(10, 20, 30, 40);
  EXPECT_TRUE(PtInRegion(r, 10, 20));
  EXPECT_TRUE(PtInRegion(r, 29, 39));
  EXPECT_FALSE(PtInRegion(r, 30, 39));
  EXPECT_FALSE(PtInRegion(r, 29, 40));
  EXPECT_FALSE(PtInRegion(r, 9, 20));
  RECT box;
  EXPECT_EQ(GetRgnBox(r, &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 10);
  EXPECT_EQ(box.top, 20);
  EXPECT_EQ(box.right, 30);
  EXPECT_EQ(box.bottom, 40);
  EXPECT_TRUE(DeleteObject(r));
}

TEST_F(RegionsTest, EmptyRectangleIsNullRegionAndCornersMayComeInAnyOrder) {
  HRGN empty = CreateRectRgn(0, 0, 0, 0);
  HRGN swapped = CreateRectRgn(30, 40, 10, 20);
  HRGN plain = CreateRectRgn(10, 20, 30, 40);
  RECT box;
  EXPECT_EQ(GetRgnBox(empty, &box), NULLREGION);
  EXPECT_FALSE(PtInRegion(empty, 0, 0));
  EXPECT_TRUE(EqualRgn(swapped, plain));
  for (HRGN h : {empty, swapped, plain}) DeleteObject(h);
}

// The main window's shape at 15 twips per pixel: 780 by 660 with a 130 by 130 corner ellipse.
TEST_F(RegionsTest, RoundRectangleCutsItsCorners) {
  HRGN r = CreateRoundRectRgn(0, 0, 780, 660, 130, 130);
  struct Case {
    int x, y;
    bool inside;
  } cases[] = {
      {0, 0, false},     {2, 2, false},     {779, 0, false},   {0, 659, false},
      {779, 659, false}, {18, 18, false},   {20, 20, true},    {65, 0, true},
      {0, 65, true},     {714, 0, true},    {779, 330, true},  {390, 659, true},
      {390, 330, true},  {780, 330, false}, {390, 660, false}, {760, 760, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PtInRegion(r, c.x, c.y) != FALSE, c.inside) << c.x << "," << c.y;
  RECT box;
  EXPECT_EQ(GetRgnBox(r, &box), COMPLEXREGION);
  EXPECT_EQ(box.right, 780);
  EXPECT_EQ(box.bottom, 660);
  DeleteObject(r);
}

TEST_F(RegionsTest, RoundRectangleCornersAreMirrorImages) {
  HRGN r = CreateRoundRectRgn(0, 0, 975, 825, 162, 162);
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 90; ++x) {
      const bool tl = PtInRegion(r, x, y);
      ASSERT_EQ(tl, PtInRegion(r, 974 - x, y) != FALSE) << x << "," << y;
      ASSERT_EQ(tl, PtInRegion(r, x, 824 - y) != FALSE) << x << "," << y;
      ASSERT_EQ(tl, PtInRegion(r, 974 - x, 824 - y) != FALSE) << x << "," << y;
    }
  DeleteObject(r);
}

TEST_F(RegionsTest, TinyEllipseGivesThePlainRectangle) {
  HRGN round = CreateRoundRectRgn(0, 0, 50, 40, 1, 1);
  HRGN plain = CreateRectRgn(0, 0, 50, 40);
  EXPECT_TRUE(EqualRgn(round, plain));
  DeleteObject(round);
  DeleteObject(plain);
}

// The window shape as the main window builds it: copy an empty region, then unite with the
// rounded rectangle.
TEST_F(RegionsTest, CopyThenUnionGivesTheRoundRectangle) {
  HRGN a = CreateRectRgn(0, 0, 0, 0);
  HRGN b = CreateRectRgn(0, 0, 0, 0);
  HRGN r = CreateRoundRectRgn(0, 0, 780, 660, 130, 130);
  EXPECT_EQ(CombineRgn(b, a, 0, RGN_COPY), NULLREGION);
  EXPECT_EQ(CombineRgn(a, b, r, RGN_OR), COMPLEXREGION);
  EXPECT_TRUE(EqualRgn(a, r));
  for (HRGN h : {a, b, r}) DeleteObject(h);
}

TEST_F(RegionsTest, CombineModes) {
  HRGN left = CreateRectRgn(0, 0, 20, 10);
  HRGN right = CreateRectRgn(10, 0, 30, 10);
  HRGN dest = CreateRectRgn(0, 0, 0, 0);
  struct Case {
    int mode, type;
    bool at5, at15, at25;
  } cases[] = {
      {RGN_AND, SIMPLEREGION, false, true, false}, {RGN_OR, SIMPLEREGION, true, true, true},
      {RGN_XOR, COMPLEXREGION, true, false, true}, {RGN_DIFF, SIMPLEREGION, true, false, false},
      {RGN_COPY, SIMPLEREGION, true, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CombineRgn(dest, left, right, c.mode), c.type) << c.mode;
    EXPECT_EQ(PtInRegion(dest, 5, 5) != FALSE, c.at5) << c.mode;
    EXPECT_EQ(PtInRegion(dest, 15, 5) != FALSE, c.at15) << c.mode;
    EXPECT_EQ(PtInRegion(dest, 25, 5) != FALSE, c.at25) << c.mode;
  }
  for (HRGN h : {left, right, dest}) DeleteObject(h);
}

TEST_F(RegionsTest, DeadHandlesAndUnknownModesFailWithoutHarm) {
  HRGN a = CreateRectRgn(0, 0, 10, 10);
  HRGN dest = CreateRectRgn(0, 0, 5, 5);
  EXPECT_EQ(CombineRgn(dest, a, a, 9), ERROR);
  EXPECT_TRUE(PtInRegion(dest, 4, 4)) << "a failed combine leaves the destination as it was";
  EXPECT_TRUE(DeleteObject(a));
  EXPECT_FALSE(DeleteObject(a));
  EXPECT_EQ(CombineRgn(dest, a, dest, RGN_OR), ERROR);
  EXPECT_EQ(CombineRgn(a, dest, dest, RGN_OR), ERROR);
  EXPECT_EQ(GetRgnBox(a, nullptr), ERROR);
  EXPECT_FALSE(PtInRegion(a, 1, 1));
  EXPECT_FALSE(DeleteObject(0));
  DeleteObject(dest);
}

}  // namespace
}  // namespace win
