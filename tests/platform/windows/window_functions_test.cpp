#include "platform/windows/window_functions.h"

#include <gtest/gtest.h>

#include "platform/controls/control.h"
#include "platform/controls/ui_services.h"
#include "platform/files/files.h"

namespace win {
namespace {

// Stands in for the view of one window and records what the functions asked of it.
struct FakeHost : WindowHost {
  void WindowRegionChanged(bool redraw) override {
    ++regionChanges;
    lastRedraw = redraw;
  }
  void StartSystemMove() override { ++moves; }
  void ReleaseMouseCapture() override { ++releases; }
  void SetStaysOnTop(bool onTop, bool activate) override {
    topMost = onTop;
    activated = activate;
  }
  int regionChanges = 0, moves = 0, releases = 0;
  bool lastRedraw = false, topMost = false, activated = false;
};

class WindowFunctionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDriveTable("c:=/tmp/corvane-winfn;c:\\windows=/tmp/corvane-winfn-win");
    RegisterWindowHost(kWindow, &host_);
  }
  void TearDown() override {
    UnregisterWindowHost(kWindow, &host_);
    ForgetWindow(kWindow);
  }
  static constexpr HWND kWindow = 0x7A000001;
  FakeHost host_;
};

TEST_F(WindowFunctionsTest, WindowTakesOwnershipOfItsRegion) {
  const int live = LiveRegionCount();
  HRGN shape = CreateRoundRectRgn(0, 0, 780, 660, 130, 130);
  EXPECT_EQ(SetWindowRgn(kWindow, shape, TRUE), 1);
  EXPECT_EQ(host_.regionChanges, 1);
  EXPECT_TRUE(host_.lastRedraw);
  EXPECT_EQ(LiveRegionCount(), live) << "the handle belongs to the window now";
  EXPECT_FALSE(DeleteObject(shape));

  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(kWindow, copy), COMPLEXREGION);
  EXPECT_FALSE(PtInRegion(copy, 0, 0));
  EXPECT_TRUE(PtInRegion(copy, 390, 330));

  EXPECT_EQ(SetWindowRgn(kWindow, 0, FALSE), 1);
  EXPECT_EQ(GetWindowRgn(kWindow, copy), ERROR);
  DeleteObject(copy);
}

TEST_F(WindowFunctionsTest, RegionCallsOnUnknownWindowsOrDeadRegionsFail) {
  HRGN r = CreateRectRgn(0, 0, 10, 10);
  EXPECT_EQ(SetWindowRgn(0x7A0000FF, r, TRUE), 0);
  EXPECT_TRUE(DeleteObject(r)) << "a failed SetWindowRgn leaves the region with the caller";
  EXPECT_EQ(SetWindowRgn(kWindow, r, TRUE), 0);
  EXPECT_EQ(host_.regionChanges, 0);
}

TEST_F(WindowFunctionsTest, CaptionButtonDownStartsTheSystemMove) {
  EXPECT_TRUE(ReleaseCapture());
  EXPECT_EQ(host_.releases, 1);
  EXPECT_EQ(SendMessageA(kWindow, WM_NCLBUTTONDOWN, HTCAPTION, 0), 0);
  EXPECT_EQ(host_.moves, 1);
  SendMessageA(kWindow, WM_NCLBUTTONDOWN, 1, 0);
  SendMessageA(kWindow, 0x0201, HTCAPTION, 0);
  SendMessageA(0x7A0000FF, WM_NCLBUTTONDOWN, HTCAPTION, 0);
  EXPECT_EQ(host_.moves, 1) << "only a press on the caption moves the window";
}

TEST_F(WindowFunctionsTest, TopMostIsSetAndClearedWithoutActivating) {
  EXPECT_EQ(GetWindowLongA(kWindow, GWL_EXSTYLE), 0);
  EXPECT_TRUE(
      SetWindowPos(kWindow, HWND_TOPMOST, 10, 20, 200, 100, SWP_SHOWWINDOW | SWP_NOACTIVATE));
  EXPECT_TRUE(host_.topMost);
  EXPECT_FALSE(host_.activated);
  EXPECT_EQ(GetWindowLongA(kWindow, GWL_EXSTYLE), WS_EX_TOPMOST);
  EXPECT_TRUE(SetWindowPos(kWindow, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
  EXPECT_FALSE(host_.topMost);
  EXPECT_TRUE(host_.activated);
  EXPECT_EQ(GetWindowLongA(kWindow, GWL_EXSTYLE), 0);
  EXPECT_FALSE(SetWindowPos(0x7A0000FF, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
}

TEST_F(WindowFunctionsTest, SetWindowPosMovesTheFormInTwips) {
  vb::RecordingUi ui;
  vb::InstallUiServices(&ui);
  vb::Form form("frmPanel");
  form.Move(0, 0, 1500, 1500);
  EXPECT_TRUE(SetWindowPos(form.hWnd(), HWND_TOPMOST, 10, 20, 200, 100, 0x50));
  EXPECT_EQ(form.Left(), 150);
  EXPECT_EQ(form.Top(), 300);
  EXPECT_EQ(form.Width(), 3000);
  EXPECT_EQ(form.Height(), 1500);
  EXPECT_TRUE(SetWindowPos(form.hWnd(), HWND_TOP, 99, 99, 1, 1, SWP_NOMOVE | SWP_NOSIZE));
  EXPECT_EQ(form.Left(), 150);
  EXPECT_EQ(form.Width(), 3000);
  EXPECT_EQ(GetWindowLongA(form.hWnd(), GWL_EXSTYLE), WS_EX_TOPMOST);
  ForgetWindow(form.hWnd());
  vb::InstallUiServices(nullptr);
}

}  // namespace
}  // namespace win
