#include "platform/controls/ui_services.h"
#include "tests/platform/controls/controls_fixture.h"

namespace vb {
namespace {

using RecordingUiTest = testing::ToolkitTest;

TEST_F(RecordingUiTest, MessageBoxesAreRecordedAndAnsweredOk) {
  EXPECT_EQ(MsgBox("Device Not Ready!", vbOKOnly + vbExclamation, "Corvane Info!"), vbOK);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].prompt, "Device Not Ready!");
  EXPECT_EQ(ui.messages[0].style, vbExclamation);
  EXPECT_EQ(ui.messages[0].title, "Corvane Info!");
}

// The hook runs while the box is open; it may even open another one.
TEST_F(RecordingUiTest, TheHookRunsWhileTheBoxIsOpen) {
  std::vector<std::string> seen;
  ui.onMessage = [&](const RecordingUi::Message& m) {
    seen.push_back(m.prompt);
    if (m.prompt == "first") MsgBox("second");
  };
  MsgBox("first");
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(ui.messages.size(), 2u);
}

TEST_F(RecordingUiTest, BeepsAndScreenGoThroughTheServices) {
  Beep();
  Beep();
  EXPECT_EQ(ui.beeps, 2);
  ui.screenWidthPixels = 1024;
  ui.screenHeightPixels = 768;
  EXPECT_EQ(Screen::Width(), 1024 * 15);
  EXPECT_EQ(Screen::Height(), 768 * 15);
  EXPECT_EQ(Screen::TwipsPerPixelX(), 15);
  EXPECT_EQ(Screen::TwipsPerPixelY(), 15);
}

TEST_F(RecordingUiTest, UninstallingReturnsToTheBuiltInRecorder) {
  InstallUiServices(nullptr);
  auto* builtIn = dynamic_cast<RecordingUi*>(&Ui());
  ASSERT_NE(builtIn, nullptr);
  EXPECT_NE(builtIn, &ui);
  const std::size_t before = builtIn->messages.size();
  MsgBox("to the built-in one");
  EXPECT_EQ(builtIn->messages.size(), before + 1);
  EXPECT_TRUE(ui.messages.empty());
  InstallUiServices(&ui);
  EXPECT_EQ(&Ui(), &ui);
}

TEST_F(RecordingUiTest, ManualClockRunsDueTicksOnly) {
  std::vector<long long> at;
  const int ticket = ui.StartTimer(40, [&] { at.push_back(ui.Now()); });
  EXPECT_EQ(ui.StartTimer(0, [] {}), 0);  // never due
  ui.Advance(100);
  EXPECT_EQ(at, (std::vector<long long>{40, 80}));
  EXPECT_EQ(ui.Now(), 100);
  ui.StopTimer(ticket);
  ui.Advance(100);
  EXPECT_EQ(at.size(), 2u);
  EXPECT_EQ(ui.RunningTimers(), 0);
}

TEST_F(RecordingUiTest, ATickMayStopItselfAndStartAnother) {
  int first = 0, second = 0;
  int ticket = 0;
  ticket = ui.StartTimer(10, [&] {
    ++first;
    ui.StopTimer(ticket);
    ui.StartTimer(10, [&] { ++second; });
  });
  ui.Advance(50);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 4);
}

}  // namespace
}  // namespace vb
