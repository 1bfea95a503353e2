// The four end states of the main window's option controls and the actions between them, as
// the user reaches them with the mouse.
#include <functional>
#include <string>

#include "tests/app/main_window_fixture.h"

namespace app_test {
namespace {

enum class Mode { Original, Custom, ExtensionOnly, FilteringOnly };

const char* Name(Mode m) {
  switch (m) {
    case Mode::Original:
      return "Original";
    case Mode::Custom:
      return "Custom";
    case Mode::ExtensionOnly:
      return "ExtensionOnly";
    case Mode::FilteringOnly:
      return "FilteringOnly";
  }
  return "?";
}

enum class Action {
  OriginalBox,
  OriginalLabel,
  CustomBox,
  CustomLabel,
  ExtensionOnlyBox,
  FilteringBox
};

const char* Name(Action a) {
  switch (a) {
    case Action::OriginalBox:
      return "click chkExtensionOriginal";
    case Action::OriginalLabel:
      return "click lblExtensionOriginal";
    case Action::CustomBox:
      return "click chkExtensionCustom";
    case Action::CustomLabel:
      return "click lblExtensionCustom";
    case Action::ExtensionOnlyBox:
      return "click chkExtensionOnly";
    case Action::FilteringBox:
      return "click chkRunFiltering";
  }
  return "?";
}

class OptionStateTest : public MainWindowTest {
 protected:
  void Do(Action a) {
    app::frmMain& m = *main;
    switch (a) {
      case Action::OriginalBox:
        m.chkExtensionOriginal.UserClick();
        break;
      case Action::OriginalLabel:
        m.lblExtensionOriginal.UserClick();
        break;
      case Action::CustomBox:
        m.chkExtensionCustom.UserClick();
        break;
      case Action::CustomLabel:
        m.lblExtensionCustom.UserClick();
        break;
      case Action::ExtensionOnlyBox:
        m.chkExtensionOnly.UserClick();
        break;
      case Action::FilteringBox:
        m.chkRunFiltering.UserClick();
        break;
    }
  }

  // The way to each state, with an extension typed where the box takes one.
  void Reach(Mode mode) {
    if (mode == Mode::Custom) Do(Action::CustomBox);
    if (mode == Mode::ExtensionOnly) Do(Action::ExtensionOnlyBox);
    if (mode == Mode::Custom || mode == Mode::ExtensionOnly) {
      main->txtCustomExtension.UserType("jpg");
      EXPECT_EQ(main->State().ExtensionPart, ".jpg");
    }
    if (mode == Mode::FilteringOnly) Do(Action::FilteringBox);
  }

  void ExpectState(Mode mode) {
    const app::frmMain& m = *main;
    const engine::RenameState& s = main->State();
    SCOPED_TRACE(Name(mode));
    EXPECT_EQ(s.KeepOriginalExtension, mode == Mode::Original);
    EXPECT_EQ(s.ExtensionOnlyMode, mode == Mode::ExtensionOnly);
    EXPECT_EQ(s.FilterOnlyMode, mode == Mode::FilteringOnly);
    const bool original = mode == Mode::Original || mode == Mode::FilteringOnly;
    EXPECT_EQ(m.chkExtensionOriginal.Value(), original ? 1 : 0);
    EXPECT_EQ(m.chkExtensionCustom.Value(), original ? 0 : 1);
    EXPECT_EQ(m.chkExtensionOnly.Value(), mode == Mode::ExtensionOnly ? 1 : 0);
    EXPECT_EQ(m.chkRunFiltering.Value(), mode == Mode::FilteringOnly ? 1 : 0);

    const bool masterShown = mode == Mode::Original || mode == Mode::Custom;
    for (const vb::Control* c : {static_cast<const vb::Control*>(&m.txtMasterName),
                                 static_cast<const vb::Control*>(&m.txtCounter),
                                 static_cast<const vb::Control*>(&m.lblStartCounter),
                                 static_cast<const vb::Control*>(&m.lblNewMasterName)}) {
      EXPECT_EQ(c->Visible(), masterShown) << c->Name();
    }
    const bool extensionShown = mode != Mode::FilteringOnly;
    for (const vb::Control* c : {static_cast<const vb::Control*>(&m.lblExtensionOnly),
                                 static_cast<const vb::Control*>(&m.chkExtensionOnly),
                                 static_cast<const vb::Control*>(&m.lblExtensionChkBox),
                                 static_cast<const vb::Control*>(&m.chkExtensionOriginal),
                                 static_cast<const vb::Control*>(&m.lblExtensionOriginal),
                                 static_cast<const vb::Control*>(&m.chkExtensionCustom),
                                 static_cast<const vb::Control*>(&m.lblExtensionCustom),
                                 static_cast<const vb::Control*>(&m.txtCustomExtension)}) {
      EXPECT_EQ(c->Visible(), extensionShown) << c->Name();
    }
    EXPECT_TRUE(m.chkRunFiltering.Visible());
    EXPECT_TRUE(m.lblFilterChkBox.Visible());
    EXPECT_TRUE(m.txtPath.Visible());
    EXPECT_TRUE(m.dir1.Visible());
    EXPECT_TRUE(m.lstCurFileNames.Visible());
    EXPECT_EQ(m.lblExtension.Visible(), mode == Mode::Custom);
    if (extensionShown) {
      EXPECT_EQ(m.txtCustomExtension.Enabled(), mode != Mode::Original);
    }
    EXPECT_EQ(m.txtCounter.Text(), "0");
    EXPECT_EQ(m.cmdRenameSourceFolderButton.Visible(), masterShown);
    EXPECT_FALSE(m.cmdRenameSourceFolderButtonSmall.Visible());
  }
};

TEST_F(OptionStateTest, StartsInTheOriginalState) {
  Load();
  ExpectState(Mode::Original);
  EXPECT_EQ(main->lblNewSourceFolderName.Caption(), "Option Not Selected");
  EXPECT_EQ(main->State().RenameFolderChoice, 0);
}

struct Transition {
  Mode from;
  Action action;
  Mode to;
};

TEST_F(OptionStateTest, EveryTransitionEndsInItsState) {
  const Transition table[] = {
      {Mode::Original, Action::OriginalBox, Mode::Original},
      {Mode::Original, Action::OriginalLabel, Mode::Original},
      {Mode::Original, Action::CustomBox, Mode::Custom},
      {Mode::Original, Action::CustomLabel, Mode::Custom},
      {Mode::Original, Action::ExtensionOnlyBox, Mode::ExtensionOnly},
      {Mode::Original, Action::FilteringBox, Mode::FilteringOnly},
      {Mode::Custom, Action::OriginalBox, Mode::Original},
      {Mode::Custom, Action::OriginalLabel, Mode::Original},
      {Mode::Custom, Action::CustomBox, Mode::Custom},
      {Mode::Custom, Action::CustomLabel, Mode::Custom},
      {Mode::Custom, Action::ExtensionOnlyBox, Mode::ExtensionOnly},
      {Mode::Custom, Action::FilteringBox, Mode::FilteringOnly},
      {Mode::ExtensionOnly, Action::OriginalBox, Mode::Original},
      {Mode::ExtensionOnly, Action::OriginalLabel, Mode::Original},
      {Mode::ExtensionOnly, Action::CustomBox, Mode::ExtensionOnly},
      {Mode::ExtensionOnly, Action::CustomLabel, Mode::ExtensionOnly},
      {Mode::ExtensionOnly, Action::ExtensionOnlyBox, Mode::ExtensionOnly},
      {Mode::ExtensionOnly, Action::FilteringBox, Mode::FilteringOnly},
      {Mode::FilteringOnly, Action::FilteringBox, Mode::Original},
  };
  Load();
  for (const Transition& t : table) {
    SCOPED_TRACE(std::string(Name(t.from)) + " + " + Name(t.action));
    // Back to the start state, then along the way to the state under test.
    if (main->chkRunFiltering.Value() == 1) Do(Action::FilteringBox);
    Do(Action::OriginalLabel);
    ExpectState(Mode::Original);
    Reach(t.from);
    ExpectState(t.from);
    Do(t.action);
    ExpectState(t.to);
  }
}

TEST_F(OptionStateTest, PressAndReleaseSeparatelyKeepTheRadioBehaviour) {
  Load();
  main->chkExtensionCustom.UserMouseDown(vb::vbLeftButton, 0, 0, 0);
  main->chkExtensionCustom.UserMouseUp(vb::vbLeftButton, 0, 0, 0);
  main->chkExtensionCustom.UserClick();
  ExpectState(Mode::Custom);
  main->chkExtensionOnly.UserMouseDown(vb::vbLeftButton, 0, 0, 0);
  main->chkExtensionOnly.UserMouseUp(vb::vbLeftButton, 0, 0, 0);
  main->chkExtensionOnly.UserClick();
  ExpectState(Mode::ExtensionOnly);
  main->chkExtensionOriginal.UserMouseDown(vb::vbLeftButton, 0, 0, 0);
  main->chkExtensionOriginal.UserMouseUp(vb::vbLeftButton, 0, 0, 0);
  main->chkExtensionOriginal.UserClick();
  ExpectState(Mode::Original);
}

TEST_F(OptionStateTest, FilteringFromExtensionOnlyLeavesExtensionOnlyModeOff) {
  Load();
  Reach(Mode::ExtensionOnly);
  Do(Action::FilteringBox);
  ExpectState(Mode::FilteringOnly);
  EXPECT_FALSE(main->State().ExtensionOnlyMode);
  EXPECT_EQ(main->State().RenameFolderChoice, 0);
}

TEST_F(OptionStateTest, CustomExtensionDropsLeadingDotsAndKeepsFourCharacters) {
  struct Case {
    const char* typed;
    const char* box;
  };
  const Case cases[] = {
      {".jpeg", "jpeg"},
      {"..abcde", "abcd"},
      {"txt", "txt"},
      {"tarball", "tarb"},
      {".\xC3\xA9t\xC3\xA9s", "\xC3\xA9t\xC3\xA9s"},
      {"", ""},
  };
  Load();
  Reach(Mode::Custom);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    main->txtCustomExtension.SetText("");
    main->txtCustomExtension.UserType(c.typed);
    EXPECT_EQ(main->txtCustomExtension.Text(), c.box);
    EXPECT_EQ(main->State().ExtensionPart, std::string(".") + c.box);
    EXPECT_EQ(main->lblExtension.Caption(), std::string(".") + c.box);
    EXPECT_EQ(main->chkExtensionCustom.Value(), 1);
    EXPECT_EQ(main->chkExtensionOriginal.Value(), 0);
  }
}

TEST_F(OptionStateTest, CounterKeepsOnlyPlainNumbers) {
  struct Case {
    const char* text;
    const char* box;
    double base;
  };
  const Case cases[] = {
      {"0", "0", 0}, {"7", "7", 7},  {"12", "12", 12}, {"10", "10", 10},
      {"01", "", 0}, {"007", "", 0}, {"+5", "", 0},    {" 5", "", 0},
      {"5a", "", 0}, {"1e2", "", 0}, {"-3", "", 0},    {"", "", 0},
  };
  Load();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    main->txtCounter.SetText("999");
    main->txtCounter.SetText(c.text);
    EXPECT_EQ(main->txtCounter.Text(), c.box);
    EXPECT_EQ(main->State().CounterBase, c.base);
  }
}

TEST_F(OptionStateTest, TypingIntoTheCounterBoxEmptiesItOnALeadingZero) {
  Load();
  main->txtCounter.SetText("");
  main->txtCounter.UserType("01");
  EXPECT_EQ(main->txtCounter.Text(), "");
  main->txtCounter.UserType("10");
  EXPECT_EQ(main->txtCounter.Text(), "10");
  EXPECT_EQ(main->State().CounterBase, 10);
}

TEST_F(OptionStateTest, FolderPreviewFollowsTheMasterNameOnlyWhenChosen) {
  struct Case {
    const char* master;
    const char* preview;
  };
  const Case cases[] = {
      {"Holiday_", "Holiday"},
      {"Holiday__", "Holiday_"},
      {"Trip-", "Trip"},
      {"Trip ", "Trip"},
      {"", ""},
      {"<b>&amp;", "<b>&amp;"},
  };
  Load();
  main->txtMasterName.SetText("Holiday_");
  EXPECT_EQ(main->lblNewSourceFolderName.Caption(), "Option Not Selected");
  ClickImageButton(main->cmdRenameSourceFolderButton, main->cmdRenameSourceFolderButton2);
  EXPECT_EQ(main->State().RenameFolderChoice, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.master);
    main->txtMasterName.SetText(c.master);
    EXPECT_EQ(main->lblNewSourceFolderName.Caption(), c.preview);
  }
  main->cmdRenameSourceFolderButtonSmall.UserClick();
  EXPECT_EQ(main->lblNewSourceFolderName.Caption(), "Option Not Selected");
}

TEST_F(OptionStateTest, ExtensionOnlyWithdrawsTheFolderChoice) {
  Load();
  ClickImageButton(main->cmdRenameSourceFolderButton, main->cmdRenameSourceFolderButton2);
  ASSERT_TRUE(main->cmdRenameSourceFolderButtonSmall.Visible());
  Do(Action::ExtensionOnlyBox);
  EXPECT_EQ(main->State().RenameFolderChoice, 0);
  EXPECT_FALSE(main->cmdRenameSourceFolderButtonSmall.Visible());
  EXPECT_FALSE(main->cmdRenameSourceFolderButton.Visible());
  EXPECT_FALSE(main->cmdRenameSourceFolderButton2.Visible());
  EXPECT_EQ(main->lblNewSourceFolderName.Caption(), "Option Not Selected");
}

TEST_F(OptionStateTest, TheExtensionBoxesKeepTheFolderChoiceInSight) {
  Load();
  main->txtMasterName.SetText("Trip_");
  ClickImageButton(main->cmdRenameSourceFolderButton, main->cmdRenameSourceFolderButton2);
  for (Action action :
       {Action::OriginalBox, Action::OriginalLabel, Action::CustomBox, Action::CustomLabel}) {
    SCOPED_TRACE(Name(action));
    Do(action);
    EXPECT_EQ(main->State().RenameFolderChoice, 1);
    EXPECT_TRUE(main->cmdRenameSourceFolderButtonSmall.Visible());
    EXPECT_FALSE(main->cmdRenameSourceFolderButton.Visible());
    EXPECT_FALSE(main->cmdRenameSourceFolderButton2.Visible());
    EXPECT_EQ(main->lblNewSourceFolderName.Caption(), "Trip");
  }
  main->cmdRenameSourceFolderButtonSmall.UserClick();
  Do(Action::OriginalBox);
  EXPECT_TRUE(main->cmdRenameSourceFolderButton.Visible());
  EXPECT_FALSE(main->cmdRenameSourceFolderButtonSmall.Visible());
}

}  // namespace
}  // namespace app_test
