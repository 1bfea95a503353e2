// The skin: the window region, the drag, the hover rules and the window's image buttons.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/windows/regions.h"
#include "platform/windows/window_functions.h"
#include "tests/app/main_window_fixture.h"

namespace app_test {
namespace {

namespace fs = std::filesystem;

template <auto Member>
void MoveOn(app::frmMain& m) {
  (m.*Member).UserMouseMove(0, 0, 1, 1);
}

class SkinTest : public MainWindowTest {
 protected:
  struct Pair {
    vb::Image* normal;
    vb::Image* hover;
  };

  std::map<std::string, Pair> Pairs() {
    app::frmMain& m = *main;
    return {
        {"settings", {&m.cmdSettingsButton, &m.cmdSettingsButton2}},
        {"help", {&m.cmdHelpButton, &m.cmdHelpButton2}},
        {"about", {&m.cmdAboutButton, &m.cmdAboutButton2}},
        {"min", {&m.cmdMinButton, &m.cmdMinButton2}},
        {"close", {&m.cmdCloseButton, &m.cmdCloseButton2}},
        {"files", {&m.cmdRenameFilesButton, &m.cmdRenameFilesButton2}},
        {"folder", {&m.cmdRenameSourceFolderButton, &m.cmdRenameSourceFolderButton2}},
        {"undo", {&m.cmdUndoButton, &m.cmdUndoButton2}},
        {"yes", {&m.cmdYesButton, &m.cmdYesButton2}},
        {"cancel", {&m.cmdCancelButton, &m.cmdCancelButton2}},
    };
  }

  void AllHover() {
    for (auto& [name, p] : Pairs()) {
      p.normal->SetVisible(false);
      p.hover->SetVisible(true);
    }
  }

  // "normal", "hover", or "none" when both are hidden.
  std::string Look(const std::string& pair) {
    const Pair p = Pairs().at(pair);
    if (p.normal->Visible() && !p.hover->Visible()) return "normal";
    if (!p.normal->Visible() && p.hover->Visible()) return "hover";
    if (!p.normal->Visible() && !p.hover->Visible()) return "none";
    return "both";
  }
};

TEST_F(SkinTest, EveryHoverRuleSwapsInOneImageAndRestoresItsNeighbours) {
  struct Rule {
    const char* over;
    std::function<void(app::frmMain&)> move;
    const char* swapsIn;  // "" for none
    std::vector<std::string> restores;
  };
  const Rule rules[] = {
      {"settings", MoveOn<&app::frmMain::cmdSettingsButton>, "settings", {"help"}},
      {"help", MoveOn<&app::frmMain::cmdHelpButton>, "help", {"settings", "about"}},
      {"about", MoveOn<&app::frmMain::cmdAboutButton>, "about", {"help"}},
      {"min", MoveOn<&app::frmMain::cmdMinButton>, "min", {"close"}},
      {"close", MoveOn<&app::frmMain::cmdCloseButton>, "close", {"min"}},
      {"files", MoveOn<&app::frmMain::cmdRenameFilesButton>, "files", {"folder"}},
      {"folder", MoveOn<&app::frmMain::cmdRenameSourceFolderButton>, "folder", {"files"}},
      {"undo", MoveOn<&app::frmMain::cmdUndoButton>, "undo", {}},
      {"yes", MoveOn<&app::frmMain::cmdYesButton>, "yes", {}},
      {"cancel", MoveOn<&app::frmMain::cmdCancelButton>, "cancel", {}},
      {"imgConfirm", MoveOn<&app::frmMain::imgConfirm>, "", {"yes", "cancel"}},
      {"Label1", MoveOn<&app::frmMain::Label1>, "", {"yes", "cancel"}},
      {"lblStatus", MoveOn<&app::frmMain::lblStatus>, "", {"files", "undo"}},
      {"imgThumb", MoveOn<&app::frmMain::imgThumb>, "", {"undo"}},
      {"body",
       [](app::frmMain& m) { m.imgBackground.UserMouseMove(0, 0, 1, 1); },
       "",
       {"min", "close", "about", "help", "settings", "files", "folder", "undo"}},
      {"form",
       [](app::frmMain& m) { m.UserMouseMove(0, 0, 1, 1); },
       "",
       {"min", "close", "about", "help", "settings", "files", "folder", "undo"}},
  };
  Load();
  main->frmConfirm.SetVisible(true);
  main->imgThumb.SetEnabled(true);
  main->cmdUndoButton3.SetVisible(false);
  for (const Rule& r : rules) {
    SCOPED_TRACE(r.over);
    AllHover();
    // The pointer reaches a normal image only while it shows.
    if (*r.swapsIn) {
      Pairs().at(r.swapsIn).normal->SetVisible(true);
      Pairs().at(r.swapsIn).hover->SetVisible(false);
    }
    r.move(*main);
    for (auto& [name, p] : Pairs()) {
      std::string expected = "hover";
      for (const std::string& restored : r.restores) {
        if (restored == name) expected = "normal";
      }
      EXPECT_EQ(Look(name), expected) << name;
    }
  }
}

TEST_F(SkinTest, FromHelpStraightToSettingsLeavesOnlyTheSettingsHover) {
  Load();
  main->cmdHelpButton.UserMouseMove(0, 0, 1, 1);
  main->cmdSettingsButton.UserMouseMove(0, 0, 1, 1);
  EXPECT_EQ(Look("settings"), "hover");
  EXPECT_EQ(Look("help"), "normal");
  EXPECT_EQ(Look("about"), "normal");
}

TEST_F(SkinTest, TheFolderButtonStaysAwayAfterTheChoiceAndInTheOtherModes) {
  Load();
  main->cmdRenameSourceFolderButton.UserMouseMove(0, 0, 1, 1);
  main->cmdRenameSourceFolderButton2.UserClick();
  main->cmdRenameFilesButton.UserMouseMove(0, 0, 1, 1);
  EXPECT_EQ(Look("folder"), "none");
  main->imgBackground.UserMouseMove(0, 0, 1, 1);
  EXPECT_EQ(Look("folder"), "none");
  EXPECT_TRUE(main->cmdRenameSourceFolderButtonSmall.Visible());

  main->cmdRenameSourceFolderButtonSmall.UserClick();
  EXPECT_EQ(Look("folder"), "normal");
  main->chkRunFiltering.UserClick();
  main->imgBackground.UserMouseMove(0, 0, 1, 1);
  EXPECT_EQ(Look("folder"), "none");
  main->chkRunFiltering.UserClick();
  main->chkExtensionOnly.UserClick();
  main->imgBackground.UserMouseMove(0, 0, 1, 1);
  main->cmdRenameFilesButton.UserMouseMove(0, 0, 1, 1);
  EXPECT_EQ(Look("folder"), "none");
}

TEST_F(SkinTest, TheUndoButtonFirstShowsOnThePointerOverTheBody) {
  Load();
  EXPECT_FALSE(main->cmdUndoButton.Visible());
  EXPECT_TRUE(main->cmdUndoButton3.Visible());
  // The unavailable look lies in front of the pair.
  EXPECT_GT(main->cmdUndoButton3.StackIndex(), main->cmdUndoButton.StackIndex());
  EXPECT_GT(main->cmdUndoButton3.StackIndex(), main->cmdUndoButton2.StackIndex());
  main->imgBackground.UserMouseMove(0, 0, 1, 1);
  EXPECT_TRUE(main->cmdUndoButton.Visible());
}

TEST_F(SkinTest, ButtonsRestoreTheirPairAndAct) {
  Load();
  struct Button {
    const char* pair;
    const char* call;
  };
  const Button buttons[] = {{"settings", "settings"}, {"help", "help"}, {"about", "about"}};
  for (const Button& b : buttons) {
    SCOPED_TRACE(b.pair);
    calls.clear();
    Pairs().at(b.pair).normal->UserMouseMove(0, 0, 1, 1);
    Pairs().at(b.pair).hover->UserClick();
    EXPECT_EQ(Look(b.pair), "normal");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], b.call);
  }
  main->cmdMinButton.UserMouseMove(0, 0, 1, 1);
  main->cmdMinButton2.UserClick();
  EXPECT_EQ(Look("min"), "normal");
  EXPECT_EQ(main->WindowState(), 1);
}

TEST_F(SkinTest, TheCloseButtonShutsTheWindowDown) {
  Load();
  calls.clear();
  main->cmdCloseButton.UserMouseMove(0, 0, 1, 1);
  main->cmdCloseButton2.UserClick();
  EXPECT_FALSE(main->Loaded());
  EXPECT_FALSE(main->Visible());
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0], "close-secondary");
}

TEST_F(SkinTest, YesAndCancelOnlyRecordTheAnswer) {
  Load();
  main->frmConfirm.SetVisible(true);
  main->State().ConfirmState = 3;
  main->cmdYesButton.UserMouseMove(0, 0, 1, 1);
  main->cmdYesButton2.UserClick();
  EXPECT_EQ(main->State().ConfirmState, 1);
  EXPECT_EQ(Look("yes"), "normal");
  main->State().ConfirmState = 3;
  main->cmdCancelButton.UserMouseMove(0, 0, 1, 1);
  main->cmdCancelButton2.UserClick();
  EXPECT_EQ(main->State().ConfirmState, 2);
  EXPECT_EQ(Look("cancel"), "normal");
  main->State().BlinkOn = true;
  main->imgConfirm.UserMouseMove(0, 0, 1, 1);
  EXPECT_FALSE(main->State().BlinkOn);
}

TEST_F(SkinTest, TheRegionIsTheRoundedRectangleAtEachResolution) {
  struct Case {
    int twipsPerPixel;
    int right, bottom, ellipse;
  };
  const Case cases[] = {{15, 780, 660, 130}, {12, 975, 825, 162}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.twipsPerPixel);
    sandbox.ui.twipsPerPixel = c.twipsPerPixel;
    const int before = win::LiveRegionCount();
    const win::HRGN region = main->BuildWindowRegion();
    EXPECT_EQ(win::LiveRegionCount(), before + 1);
    const win::HRGN expected =
        win::CreateRoundRectRgn(0, 0, c.right, c.bottom, c.ellipse, c.ellipse);
    EXPECT_TRUE(win::EqualRgn(region, expected));
    win::RECT box;
    EXPECT_EQ(win::GetRgnBox(region, &box), win::COMPLEXREGION);
    EXPECT_EQ(box.right, c.right);
    EXPECT_EQ(box.bottom, c.bottom);
    EXPECT_FALSE(win::PtInRegion(region, 0, 0));
    EXPECT_FALSE(win::PtInRegion(region, c.right - 1, c.bottom - 1));
    EXPECT_TRUE(win::PtInRegion(region, c.right / 2, 0));
    EXPECT_TRUE(win::PtInRegion(region, c.right / 2, c.bottom / 2));
    win::DeleteObject(region);
    win::DeleteObject(expected);
    EXPECT_EQ(win::LiveRegionCount(), before);
  }
}

TEST_F(SkinTest, TheLoadedWindowOwnsItsRegion) {
  Load();
  const win::HRGN copy = win::CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(win::GetWindowRgn(main->hWnd(), copy), win::COMPLEXREGION);
  EXPECT_FALSE(win::PtInRegion(copy, 1, 1));
  EXPECT_TRUE(win::PtInRegion(copy, 390, 330));
  win::DeleteObject(copy);
}

class RecordingHost : public win::WindowHost {
 public:
  void WindowRegionChanged(bool) override {}
  void StartSystemMove() override { events.push_back("move"); }
  void ReleaseMouseCapture() override { events.push_back("release"); }
  void SetStaysOnTop(bool, bool) override {}
  std::vector<std::string> events;
};

TEST_F(SkinTest, PressingOnTheBodyDragsAndPressingOnAControlDoesNot) {
  Load();
  RecordingHost host;
  win::RegisterWindowHost(main->hWnd(), &host);
  main->txtPath.UserMouseDown(vb::vbLeftButton, 0, 1, 1);
  main->lstCurFileNames.UserMouseDown(vb::vbLeftButton, 0, 1, 1);
  EXPECT_TRUE(host.events.empty());
  main->imgBackground.UserMouseDown(vb::vbLeftButton, 0, 1, 1);
  EXPECT_EQ(host.events, (std::vector<std::string>{"release", "move"}));
  host.events.clear();
  main->UserMouseDown(vb::vbRightButton, 0, 1, 1);
  EXPECT_EQ(host.events, (std::vector<std::string>{"release", "move"}));
  win::UnregisterWindowHost(main->hWnd(), &host);
}

}  // namespace
}  // namespace app_test

namespace app_test {
namespace {

// The control created first in the window's design lies in front where controls overlap.
TEST_F(SkinTest, ControlsAreStackedAsDesigned) {
  const app::frmMain& m = *main;
  struct Pair {
    const vb::Control& front;
    const vb::Control& back;
  };
  const Pair pairs[] = {
      {m.cmdSettingsButton2, m.cmdSettingsButton},
      {m.cmdCloseButton2, m.cmdCloseButton},
      {m.cmdRenameFilesButton2, m.cmdRenameFilesButton},
      {m.cmdRenameSourceFolderButton, m.cmdRenameSourceFolderButtonSmall},
      {m.cmdRenameSourceFolderButton2, m.cmdRenameSourceFolderButtonSmall},
      {m.frmConfirm, m.cmdRenameFilesButton2},
      {m.cmdYesButton2, m.cmdYesButton},
      {m.cmdYesButton, m.imgConfirm},
      {m.Label1, m.imgConfirm},
      {m.cmdUndoButton3, m.cmdUndoButton2},
      {m.cmdUndoButton2, m.cmdUndoButton},
      {m.txtMasterName, m.lblExtension},
      {m.lblStatus, m.prgBar1},
      {m.lstCurFileNames, m.imgBackground},
      {m.cmdSettingsButton, m.imgBackground},
  };
  for (const Pair& p : pairs) {
    EXPECT_GT(p.front.StackIndex(), p.back.StackIndex())
        << p.front.Name() << " over " << p.back.Name();
  }
  EXPECT_EQ(m.imgBackground.StackIndex(), 0);
}

TEST_F(SkinTest, TheFolderChoiceStaysAsThePreviewShowedIt) {
  sandbox.MakeFile("c:\\photos\\trip\\a.jpg");
  Load();
  main->txtPath.SetText("c:\\photos\\trip");
  main->txtMasterName.SetText("Rome");
  ClickImageButton(main->cmdRenameFilesButton, main->cmdRenameFilesButton2);
  ASSERT_EQ(main->State().ConfirmState, 3);
  ClickImageButton(main->cmdRenameSourceFolderButton, main->cmdRenameSourceFolderButton2);
  EXPECT_EQ(main->State().RenameFolderChoice, 0);
  EXPECT_FALSE(main->cmdRenameSourceFolderButtonSmall.Visible());
  ClickImageButton(main->cmdCancelButton, main->cmdCancelButton2);
  sandbox.ui.Advance(300);
  ClickImageButton(main->cmdRenameSourceFolderButton, main->cmdRenameSourceFolderButton2);
  EXPECT_EQ(main->State().RenameFolderChoice, 1);
  ClickImageButton(main->cmdRenameFilesButton, main->cmdRenameFilesButton2);
  main->cmdRenameSourceFolderButtonSmall.UserClick();
  EXPECT_EQ(main->State().RenameFolderChoice, 1);
}

// After a renaming with a backup the undo waits in sight: its plain image is drawn although the
// pointer never passed over the window (the message was closed with the keyboard), the first
// click on it undoes, and its tooltip names the folder it puts back, also from another folder.
TEST_F(SkinTest, AWaitingUndoIsDrawnTakesTheFirstClickAndNamesItsFolder) {
  sandbox.MakeFile("c:\\photos\\Trip\\a.jpg", "a");
  sandbox.MakeFile("c:\\photos\\Trip\\b.jpg", "b");
  sandbox.MakeFolder("c:\\other");
  sandbox.MakeFolder("c:\\windows\\temp\\corvane\\backup");
  settings.DoBackup = "Yes";
  Load();
  main->txtPath.SetText("c:\\photos\\trip");
  main->txtMasterName.SetText("Rome");
  ClickImageButton(main->cmdRenameFilesButton, main->cmdRenameFilesButton2);
  ClickImageButton(main->cmdYesButton, main->cmdYesButton2);
  sandbox.ui.Advance(300);
  ASSERT_EQ(sandbox.ui.messages.size(), 1u);
  ASSERT_EQ(sandbox.ui.messages[0].prompt, "Files Renamed!");
  ASSERT_TRUE(fs::exists(sandbox.Host("c:\\photos\\Trip\\Rome0.jpg")));

  EXPECT_EQ(Look("undo"), "normal");
  EXPECT_FALSE(main->cmdUndoButton3.Visible());
  const std::string tip = "Undo: put c:\\photos\\Trip back as it was before the renaming";
  EXPECT_EQ(main->cmdUndoButton.ToolTipText(), tip);
  EXPECT_EQ(main->cmdUndoButton2.ToolTipText(), tip);

  main->txtPath.SetText("c:\\other");
  EXPECT_EQ(Look("undo"), "normal");
  EXPECT_EQ(main->cmdUndoButton.ToolTipText(), tip);

  main->cmdUndoButton.UserClick();
  EXPECT_TRUE(fs::exists(sandbox.Host("c:\\photos\\Trip\\a.jpg")));
  EXPECT_TRUE(fs::exists(sandbox.Host("c:\\photos\\Trip\\b.jpg")));
  EXPECT_FALSE(fs::exists(sandbox.Host("c:\\photos\\Trip\\Rome0.jpg")));
  EXPECT_TRUE(main->cmdUndoButton3.Visible());
}

// A screen reader names every control: labels and buttons by their captions, the others by
// the name the design gives them.
TEST_F(SkinTest, EveryControlHasAnAccessibleName) {
  for (vb::Control* control : main->Controls()) {
    if (dynamic_cast<vb::Label*>(control) || dynamic_cast<vb::Timer*>(control)) continue;
    if (control->Name().starts_with("txtHelpMP3Text")) continue;  // hidden helpers
    EXPECT_FALSE(control->AccessibleName().empty()) << control->Name();
  }
  EXPECT_EQ(main->cmdRenameFilesButton2.AccessibleName(), "Rename Files");
  EXPECT_EQ(main->txtMasterName.AccessibleName(), "New Master Name");
}

}  // namespace
}  // namespace app_test
