#include <memory>

#include "platform/controls/controls.h"
#include "tests/platform/controls/controls_fixture.h"

namespace vb {
namespace {

struct SplashForm : Form {
  SplashForm() : Form("frmSplash") {
    Timer1.SetInterval(100);
    Timer2.SetInterval(300);
    Timer2.SetTimerEnabled(false);
  }
  Timer Timer1{*this, "Timer1"};
  Timer Timer2{*this, "Timer2"};
};

class TimerTest : public testing::ToolkitTest {
 protected:
  SplashForm form;
};

TEST_F(TimerTest, TicksOnlyWhileTheFormIsLoaded) {
  int ticks = 0;
  form.Timer1.Timer_ = [&] { ++ticks; };
  ui.Advance(1000);
  EXPECT_EQ(ticks, 0);
  form.Show();
  ui.Advance(99);
  EXPECT_EQ(ticks, 0);
  ui.Advance(1);
  EXPECT_EQ(ticks, 1);
  ui.Advance(1000);
  EXPECT_EQ(ticks, 11);
  form.Unload();
  ui.Advance(1000);
  EXPECT_EQ(ticks, 11);
  EXPECT_EQ(ui.RunningTimers(), 0);
}

TEST_F(TimerTest, EnabledAndIntervalStartAndStop) {
  int ticks = 0;
  form.Timer1.Timer_ = [&] { ++ticks; };
  form.Show();
  ui.Advance(50);
  form.Timer1.SetTimerEnabled(false);
  ui.Advance(500);
  EXPECT_EQ(ticks, 0);
  form.Timer1.SetTimerEnabled(true);
  ui.Advance(100);
  EXPECT_EQ(ticks, 1);
  form.Timer1.SetInterval(0);
  ui.Advance(500);
  EXPECT_EQ(ticks, 1);
  form.Timer1.SetInterval(250);
  ui.Advance(500);
  EXPECT_EQ(ticks, 3);
}

TEST_F(TimerTest, TicksOfSeveralTimersRunInTimeOrder) {
  std::vector<std::string> order;
  form.Timer1.Timer_ = [&] { order.push_back("1@" + std::to_string(ui.Now())); };
  form.Timer2.Timer_ = [&] { order.push_back("2@" + std::to_string(ui.Now())); };
  form.Show();
  form.Timer2.SetTimerEnabled(true);
  ui.Advance(300);
  EXPECT_EQ(order, (std::vector<std::string>{"1@100", "1@200", "1@300", "2@300"}));
}

// A tick that stops its own timer and starts another, as the splash does when it is done.
TEST_F(TimerTest, ATickMayStopAndStartTimers) {
  int first = 0, second = 0;
  form.Timer1.Timer_ = [&] {
    ++first;
    if (first == 2) {
      form.Timer1.SetTimerEnabled(false);
      form.Timer2.SetTimerEnabled(true);
    }
  };
  form.Timer2.Timer_ = [&] { ++second; };
  form.Show();
  ui.Advance(1000);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 2);  // started at 200: due at 500 and 800
}

TEST_F(TimerTest, ATimerThatIsGoneIsNeverCalled) {
  auto splash = std::make_unique<SplashForm>();
  int ticks = 0;
  splash->Timer1.Timer_ = [&] { ++ticks; };
  splash->Show();
  ui.Advance(100);
  splash.reset();
  ui.Advance(1000);
  EXPECT_EQ(ticks, 1);
}

TEST_F(TimerTest, ATickMayUnloadItsForm) {
  int ticks = 0;
  form.Timer1.Timer_ = [&] {
    if (++ticks == 20) form.Unload();
  };
  form.Show();
  ui.Advance(5000);
  EXPECT_EQ(ticks, 20);
}

}  // namespace
}  // namespace vb
