#include <cmath>
#include <limits>

#include "platform/controls/controls.h"
#include "tests/platform/controls/controls_fixture.h"

namespace vb {
namespace {

struct BarForm : Form {
  BarForm() : Form("frmMain") {}
  ProgressBar prgBar1{*this, "prgBar1"};
};

using ProgressBarTest = testing::ToolkitTest;

TEST_F(ProgressBarTest, AcceptsZeroToHundredAndRefusesTheRestKeepingTheLastValue) {
  BarForm form;
  const struct {
    float value;
    bool accepted;
    float after;
  } cases[] = {
      {33.333332f, true, 33.333332f}, {100.0f, true, 100.0f},
      {100.00001f, false, 100.0f},    {0.0f, true, 0.0f},
      {-0.5f, false, 0.0f},           {50.5f, true, 50.5f},
      {std::nanf(""), false, 50.5f},  {std::numeric_limits<float>::infinity(), false, 50.5f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(form.prgBar1.SetValue(c.value), c.accepted) << c.value;
    EXPECT_EQ(form.prgBar1.Value(), c.after) << c.value;
  }
  EXPECT_EQ(form.prgBar1.Min(), 0.0f);
  EXPECT_EQ(form.prgBar1.Max(), 100.0f);
}

TEST_F(ProgressBarTest, ViewHearsOnlyChanges) {
  BarForm form;
  testing::CountingObserver view;
  form.Attach(&view);
  EXPECT_TRUE(form.prgBar1.SetValue(10));
  EXPECT_TRUE(form.prgBar1.SetValue(10));
  EXPECT_FALSE(form.prgBar1.SetValue(101));
  EXPECT_EQ(view.Count(Aspect::Value), 1);
  form.Detach(&view);
}

}  // namespace
}  // namespace vb
