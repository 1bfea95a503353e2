// Centring a window over another and keeping it inside the screen's work area.
#include "platform/controls/start_up_position.h"

#include <gtest/gtest.h>

#include "platform/controls/control.h"

namespace {

using vb::PixelRect;

TEST(StartUpPositionTest, CentresOverTheOtherWindowAndStaysInsideTheWorkArea) {
  struct Case {
    const char* what;
    int width, height;
    PixelRect over, area;
    PixelRect expected;
  };
  const PixelRect screen{0, 0, 1600, 1200};
  const Case cases[] = {
      {"centred", 602, 599, {410, 180, 780, 660}, screen, {499, 210, 602, 599}},
      {"odd difference rounds towards the top left", 3, 3, {0, 0, 10, 10}, screen, {3, 3, 3, 3}},
      {"past the right and bottom edges",
       482,
       397,
       {900, 800, 780, 660},
       screen,
       {1049, 803, 482, 397}},
      {"past the left and top edges", 482, 397, {-700, -600, 780, 660}, screen, {0, 0, 482, 397}},
      // A panel along the top and one on the left: the work area starts after them.
      {"beside the panels", 400, 300, {0, 0, 200, 200}, {48, 32, 1552, 1168}, {48, 32, 400, 300}},
      {"larger than the area keeps its title bar on it",
       1800,
       1300,
       {410, 180, 780, 660},
       screen,
       {0, 0, 1800, 1300}},
      {"over the screen itself", 600, 400, screen, screen, {500, 400, 600, 400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(vb::CentredInside(c.width, c.height, c.over, c.area), c.expected);
  }
}

TEST(StartUpPositionTest, AFormOpensWhereItsLeftAndTopSayUnlessToldOtherwise) {
  vb::Form main("frmMain");
  vb::Form other("frmOther");
  EXPECT_EQ(other.StartUpPosition(), vb::vbStartUpManual);
  other.SetStartUpPosition(vb::vbStartUpOwner, &main);
  EXPECT_EQ(other.StartUpPosition(), vb::vbStartUpOwner);
  EXPECT_EQ(other.StartUpOver(), main.hWnd());
}

}  // namespace
