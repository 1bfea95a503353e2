#include "platform/controls/controls.h"
#include "tests/platform/controls/controls_fixture.h"

namespace vb {
namespace {

struct BoxForm : Form {
  BoxForm() : Form("frmSettings") {}
  CheckBox chkExifPrefix{*this, "chkExifPrefix"};
  CheckBox chkExifSuffix{*this, "chkExifSuffix"};
};

class CheckBoxTest : public testing::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    form.Show();
  }
  BoxForm form;
};

TEST_F(CheckBoxTest, ClickRunsWhenAndOnlyWhenTheValueChanges) {
  std::vector<int> seen;
  form.chkExifPrefix.Click = [&] { seen.push_back(form.chkExifPrefix.Value()); };
  form.chkExifPrefix.SetValue(1);
  form.chkExifPrefix.SetValue(1);
  form.chkExifPrefix.SetValue(0);
  form.chkExifPrefix.SetValue(7);  // not a value of a check box
  EXPECT_EQ(seen, (std::vector<int>{1, 0}));
}

// Two boxes that keep exactly one of them checked; each handler sets its partner, whose own
// handler runs only when the partner's value changes, so the pair never loops.
TEST_F(CheckBoxTest, PairRuleSettlesWithoutLooping) {
  int runs = 0;
  form.chkExifPrefix.Click = [&] {
    ++runs;
    form.chkExifSuffix.SetValue(form.chkExifPrefix.Value() == 1 ? 0 : 1);
  };
  form.chkExifSuffix.Click = [&] {
    ++runs;
    form.chkExifPrefix.SetValue(form.chkExifSuffix.Value() == 1 ? 0 : 1);
  };
  form.chkExifPrefix.UserClick();
  EXPECT_EQ(form.chkExifPrefix.Value(), 1);
  EXPECT_EQ(form.chkExifSuffix.Value(), 0);
  form.chkExifPrefix.UserClick();
  EXPECT_EQ(form.chkExifPrefix.Value(), 0);
  EXPECT_EQ(form.chkExifSuffix.Value(), 1);
  EXPECT_LE(runs, 4);
}

TEST_F(CheckBoxTest, UserClickRunsMouseDownThenTheToggleThenMouseUp) {
  std::vector<std::string> order;
  form.chkExifPrefix.MouseDown = [&](int, int, float, float) { order.push_back("down"); };
  form.chkExifPrefix.Click = [&] { order.push_back("click"); };
  form.chkExifPrefix.MouseUp = [&](int, int, float, float) { order.push_back("up"); };
  form.chkExifPrefix.UserClick();
  EXPECT_EQ(order, (std::vector<std::string>{"down", "click", "up"}));
  EXPECT_EQ(form.chkExifPrefix.Value(), 1);
}

// Boxes that act as a radio group set themselves checked on press and on release: the box the
// user pressed stays checked, also when it was checked before.
TEST_F(CheckBoxTest, PressAndReleaseHandlersHaveTheLastWord) {
  auto keepChecked = [this](int, int, float, float) { form.chkExifPrefix.SetValue(1); };
  form.chkExifPrefix.MouseDown = keepChecked;
  form.chkExifPrefix.MouseUp = keepChecked;
  form.chkExifPrefix.UserClick();
  EXPECT_EQ(form.chkExifPrefix.Value(), 1);
  form.chkExifPrefix.UserClick();
  EXPECT_EQ(form.chkExifPrefix.Value(), 1);
}

// The view may report the press and the release and then the click; the click adds nothing.
TEST_F(CheckBoxTest, SeparatePressAndReleaseToggleOnce) {
  int clicks = 0;
  form.chkExifPrefix.Click = [&] { ++clicks; };
  form.chkExifPrefix.UserMouseDown(vbLeftButton, 0, 1, 1);
  form.chkExifPrefix.UserMouseUp(vbLeftButton, 0, 1, 1);
  form.chkExifPrefix.UserClick();
  EXPECT_EQ(form.chkExifPrefix.Value(), 1);
  EXPECT_EQ(clicks, 1);
  form.chkExifPrefix.UserMouseDown(vbRightButton, 0, 1, 1);
  form.chkExifPrefix.UserMouseUp(vbRightButton, 0, 1, 1);
  EXPECT_EQ(form.chkExifPrefix.Value(), 1);
}

TEST_F(CheckBoxTest, AReleaseAwayFromTheBoxDoesNotToggle) {
  form.chkExifPrefix.Move(0, 0, 210, 255);
  const std::pair<float, float> away[] = {{210, 10}, {10, 255}, {-1, 10}, {10, -15}};
  for (const auto& [x, y] : away) {
    form.chkExifPrefix.UserMouseDown(vbLeftButton, 0, 10, 10);
    form.chkExifPrefix.UserMouseUp(vbLeftButton, 0, x, y);
    EXPECT_EQ(form.chkExifPrefix.Value(), 0) << x << "," << y;
  }
  form.chkExifPrefix.UserMouseDown(vbLeftButton, 0, 10, 10);
  form.chkExifPrefix.UserMouseUp(vbLeftButton, 0, 209, 254);
  EXPECT_EQ(form.chkExifPrefix.Value(), 1);
}

TEST_F(CheckBoxTest, ToggleTable) {
  const std::pair<int, int> cases[] = {{0, 1}, {1, 0}, {2, 1}};
  for (const auto& [from, to] : cases) {
    form.chkExifSuffix.SetValue(from);
    form.chkExifSuffix.UserClick();
    EXPECT_EQ(form.chkExifSuffix.Value(), to) << "from " << from;
  }
}

TEST_F(CheckBoxTest, DisabledBoxIgnoresTheUser) {
  form.chkExifPrefix.SetEnabled(false);
  form.chkExifPrefix.UserClick();
  EXPECT_EQ(form.chkExifPrefix.Value(), 0);
  form.chkExifPrefix.SetValue(1);  // code still may
  EXPECT_EQ(form.chkExifPrefix.Value(), 1);
}

}  // namespace
}  // namespace vb
