#include "engine/rename_command.h"
#include "tests/case_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/files/files.h"
#include "tests/engine/engine_test_fixture.h"

namespace engine_test {
namespace {

using Names = std::vector<std::string>;

TEST(IsRefusedSourceFolder, SystemFoldersAndTheBackupPath) {
  const std::pair<const char*, bool> cases[] = {
      {"c:\\\\", true},
      {"c:\\windows\\", true},
      {"c:\\winnt\\", true},
      {"c:\\windows\\system\\", true},
      {"c:\\windows\\system32\\", true},
      {"c:\\windows\\system32\\drivers\\", false},
      {"c:\\windows\\temp\\", true},  // above the backup folder on its path
      {"c:\\windows\\temp\\corvane\\", true},
      {"c:\\windows\\temp\\corvane\\backup\\", true},
      {"c:\\windows\\temp\\corvane\\backup\\trip\\", true},
      {"c:\\windows\\temp\\other\\", false},
      {"c:\\usr\\", true},
      {"c:\\usr\\share\\doc\\", true},
      {"c:\\etc\\", true},
      {"c:\\var\\lib\\", true},
      {"c:\\bin\\", true},
      {"c:\\lib64\\", true},
      {"c:\\library\\", false},
      {"c:\\usrdata\\", false},
      {"c:\\Usr\\\\Share\\", true},  // case and doubled backslashes change nothing
      {"c:/etc/ssl\\", true},
      {"c:\\etc.\\", true},  // Windows drops the trailing dot
      {"d:\\\\", false},
      {"c:\\photos\\trip\\", false},
      {"c:\\home\\me\\", false},
  };
  for (const auto& [folder, refused] : cases)
    EXPECT_EQ(engine::IsRefusedSourceFolder(folder), refused) << folder;
}

struct RefusalCase {
  const char* title;
  const char* folder;  // below c:\, made with one file; "" for the root
  const char* master;
  bool extensionOnly;
  bool filterOnly;
  bool emptyFolder;
  const char* message;
};

class RefusalTest : public EngineTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, RefusesAndRestoresTheControls) {
  const RefusalCase& c = GetParam();
  const std::string folder = c.folder;
  if (!c.emptyFolder) sandbox.MakeFile(folder + (folder.empty() ? "" : "\\") + "a.jpg");
  sandbox.MakeFolder(folder);
  form.Open("c:\\" + folder);
  if (c.extensionOnly) form.UseExtensionOnly("bak");
  if (c.filterOnly) form.UseFilteringOnly();
  form.txtMasterName.SetText(c.master);
  form.txtCounter.SetText("5");
  form.chkRunFiltering.SetEnabled(false);  // one control that was disabled before

  Preview();

  ASSERT_EQ(scope.ui.messages.size(), 1u) << c.title;
  EXPECT_EQ(scope.ui.messages[0].prompt, c.message);
  EXPECT_EQ(scope.ui.messages[0].title, "Corvane Info!");
  EXPECT_EQ(scope.ui.messages[0].style, 48);
  EXPECT_EQ(form.state.ConfirmState, 0);
  EXPECT_EQ(form.txtCounter.Text(), "0");
  EXPECT_TRUE(form.txtMasterName.Enabled());
  EXPECT_TRUE(form.lstCurFileNames.Enabled());
  EXPECT_TRUE(form.dir1.Enabled());
  EXPECT_FALSE(form.chkRunFiltering.Enabled());
  EXPECT_FALSE(form.frmConfirm.Visible());
  EXPECT_TRUE(form.lblStatus.Visible());
}

// With the counter and the extension every name it makes passes 255 bytes.
const std::string kLongMaster(251, 'x');

const RefusalCase kRefusals[] = {
    {"the root", "", "Holiday", false, false, false, "Windows System Folder/Files - Not Allowed!"},
    {"system32", "windows\\system32", "Holiday", false, false, false,
     "Windows System Folder/Files - Not Allowed!"},
    {"a host system folder", "usr\\share", "Holiday", false, false, false,
     "Windows System Folder/Files - Not Allowed!"},
    {"the backup folder", "windows\\temp\\corvane\\backup", "Holiday", false, false, false,
     "Windows System Folder/Files - Not Allowed!"},
    {"empty master name", "photos", "", false, false, false, "Enter Valid File Name!"},
    {"a slash in the master name", "photos", "a/b", false, false, false, "Invalid Master Name!"},
    {"a colon in the master name", "photos", "Trip: Rome", false, false, false,
     "Invalid Master Name!"},
    {"a control character in the master name", "photos", "a\tb", false, false, false,
     "Invalid Master Name!"},
    {"a master name longer than a name may be", "photos", kLongMaster.c_str(), false, false, false,
     "Invalid Master Name!"},
    {"empty folder", "photos", "Holiday", false, false, true, "No Files To Rename!"},
};

INSTANTIATE_TEST_SUITE_P(Tables, RefusalTest, ::testing::ValuesIn(kRefusals),
                         corvane_test::CaseName());

TEST_F(EngineTest, EmptyMasterNameIsAcceptedInTheOtherModes) {
  sandbox.MakeFile("photos\\a.jpg");
  form.Open("c:\\photos");
  form.UseExtensionOnly("bak");
  Preview();
  EXPECT_TRUE(scope.ui.messages.empty());
  EXPECT_EQ(form.state.ConfirmState, 3);
  AnswerCancel();
  form.UseFilteringOnly();
  Preview();
  EXPECT_TRUE(scope.ui.messages.empty());
  EXPECT_EQ(form.state.ConfirmState, 3);
}

// An extension of nothing (or of blanks, which a folder drops) would take every file's
// extension away.
TEST_F(EngineTest, ExtensionOnlyWithoutAnExtensionIsRefused) {
  sandbox.MakeFile("photos\\file_1.txt");
  for (const char* extension : {"", "..", " "}) {
    scope.ui.messages.clear();
    form.Open("c:\\photos");
    form.UseExtensionOnly(extension);
    Preview();
    ASSERT_EQ(scope.ui.messages.size(), 1u) << extension;
    EXPECT_EQ(scope.ui.messages[0].prompt, "Enter Valid Extension!");
    EXPECT_EQ(scope.ui.messages[0].title, "Corvane Info!");
    EXPECT_EQ(scope.ui.messages[0].style, 48);
    EXPECT_EQ(form.state.ConfirmState, 0);
    EXPECT_FALSE(form.frmConfirm.Visible());
    EXPECT_EQ(form.txtCounter.Text(), "0");
  }
  EXPECT_EQ(sandbox.Names("photos"), Names{"file_1.txt"});
}

// The custom extension of either mode is refused before the preview when it makes no usable
// name: an empty one would take every file's extension away, one with a character that no name
// may hold would leave every file as it is.
struct ExtensionRefusal {
  const char* title;
  bool extensionOnly;
  const char* extension;
};

class ExtensionRefusalTest : public EngineTest,
                             public ::testing::WithParamInterface<ExtensionRefusal> {};

TEST_P(ExtensionRefusalTest, RefusesWithEnterValidExtension) {
  const ExtensionRefusal& c = GetParam();
  sandbox.MakeFile("photos\\file_1.txt");
  form.Open("c:\\photos");
  if (c.extensionOnly) {
    form.UseExtensionOnly(c.extension);
  } else {
    form.UseCustomExtension(c.extension);
    form.txtMasterName.SetText("Trip_");
  }
  Preview();
  ASSERT_EQ(scope.ui.messages.size(), 1u);
  EXPECT_EQ(scope.ui.messages[0].prompt, "Enter Valid Extension!");
  EXPECT_EQ(scope.ui.messages[0].title, "Corvane Info!");
  EXPECT_EQ(form.state.ConfirmState, 0);
  EXPECT_FALSE(form.frmConfirm.Visible());
  EXPECT_TRUE(form.txtCustomExtension.Enabled());
  EXPECT_EQ(sandbox.Names("photos"), Names{"file_1.txt"});
}

const ExtensionRefusal kExtensionRefusals[] = {
    {"custom and empty", false, ""},
    {"custom and a blank", false, " "},
    {"custom with a slash", false, "a/b"},
    {"custom with a backslash", false, "a\\b"},
    {"custom with a colon", false, "a:b"},
    {"custom with a tab", false, "a\tb"},
    {"extension only with a slash", true, "a/b"},
    {"extension only with a star", true, "jp*"},
    {"extension only with a quote", true, "a\"b"},
};

INSTANTIATE_TEST_SUITE_P(Tables, ExtensionRefusalTest, ::testing::ValuesIn(kExtensionRefusals),
                         corvane_test::CaseName());

TEST_F(EngineTest, TheProgramsOwnFolderIsRefused) {
  sandbox.MakeFile("apps\\corvane\\settings.ini", "[Settings]");
  sandbox.MakeFile("apps\\corvane\\lib\\libcorvane_platform.so", "elf");
  sandbox.MakeFile("apps\\other\\a.txt");
  win::SetAppPath("c:\\apps\\Corvane");
  for (const char* folder : {"c:\\apps\\corvane", "c:\\apps\\corvane\\lib"}) {
    form.Open(folder);
    form.txtMasterName.SetText("x");
    Preview();
    EXPECT_EQ(LastPrompt(), "Windows System Folder/Files - Not Allowed!") << folder;
    EXPECT_EQ(form.state.ConfirmState, 0) << folder;
  }
  EXPECT_FALSE(engine::IsRefusedSourceFolder("c:\\apps\\\\"));
  EXPECT_FALSE(engine::IsRefusedSourceFolder("c:\\apps\\corvane-photos\\"));
  EXPECT_EQ(sandbox.Names("apps\\corvane"), (Names{"lib/", "settings.ini"}));
  win::SetAppPath("");
}

TEST_F(EngineTest, MasterNamesThatStillMakeUsableNamesAreAccepted) {
  sandbox.MakeFile("photos\\a.jpg");
  form.Open("c:\\photos");
  // 250 bytes, a counter digit and ".jpg": 255 bytes, the longest a name may be.
  for (const std::string& master : {std::string(250, 'x'), std::string("Rome. 2006 (best)")}) {
    form.txtMasterName.SetText(master);
    form.txtCounter.SetText("1");
    Preview();
    EXPECT_TRUE(scope.ui.messages.empty()) << master;
    EXPECT_EQ(form.NewNames(), Names{master + "1.jpg"});
    AnswerCancel();
  }
}

TEST_F(EngineTest, YesRenamesWhatThePreviewShowedWhateverTheOptionsBecameMeanwhile) {
  sandbox.MakeFile("photos\\a.jpg");
  form.Open("c:\\photos");
  form.txtMasterName.SetText("trip");
  form.txtCounter.SetText("1");
  Preview();
  ASSERT_EQ(form.NewNames(), Names{"trip1.jpg"});
  // The settings window stays usable while the confirmation is shown.
  form.settings.StringReplacePart_old = "trip";
  form.settings.StringReplacePart_new = "rome";
  AnswerYes();
  EXPECT_EQ(sandbox.Names("photos"), Names{"trip1.jpg"});
  EXPECT_EQ(form.settings.StringReplacePart_new, "rome");  // kept for the next rename
}

TEST_F(EngineTest, WhileConfirmingTheCurrentNamesScrollWithTheNewNames) {
  MakeNumberedFiles("photos", 40);
  form.lstCurFileNames.SetTopIndex(10);
  form.txtMasterName.SetText("trip");
  Preview();
  EXPECT_FALSE(form.lstCurFileNames.Enabled());
  EXPECT_EQ(form.lstNewFileNames.TopIndex(), 10);  // the new names start beside the old
  form.lstNewFileNames.SetTopIndex(25);            // the user scrolls the new names
  EXPECT_EQ(form.lstCurFileNames.TopIndex(), 25);
  AnswerCancel();
  form.lstCurFileNames.SetTopIndex(3);
  form.lstNewFileNames.AddItem("x");
  form.lstNewFileNames.AddItem("y");
  form.lstNewFileNames.SetTopIndex(1);  // no confirmation: each list scrolls on its own
  EXPECT_EQ(form.lstCurFileNames.TopIndex(), 3);
}

TEST_F(EngineTest, SubfolderOfSystem32IsAccepted) {
  std::filesystem::create_directories(sandbox.WindowsHost("system32\\drivers"));
  std::ofstream(sandbox.WindowsHost("system32\\drivers\\a.sys")) << "d";
  form.Open("c:\\windows\\system32\\drivers");
  form.txtMasterName.SetText("d");
  Preview();
  EXPECT_TRUE(scope.ui.messages.empty());
  EXPECT_EQ(form.NewNames(), Names{"d0.sys"});
}

TEST_F(EngineTest, PreviewDisablesTheInputsAndAwaitsTheAnswer) {
  MakeNumberedFiles("photos", 3);
  form.txtMasterName.SetText("Holiday");
  Preview();
  EXPECT_EQ(form.state.ConfirmState, 3);
  EXPECT_TRUE(form.frmConfirm.Visible());
  EXPECT_FALSE(form.lblStatus.Visible());
  EXPECT_EQ(form.lblStatus.Caption(), "Ready...");
  EXPECT_EQ(scope.ui.beeps, 1);
  EXPECT_FALSE(form.txtMasterName.Enabled());
  EXPECT_FALSE(form.lstCurFileNames.Enabled());
  EXPECT_EQ(form.prgBar1.Value(), 0);
  // A second press and later ticks in state 3 change nothing.
  Preview();
  scope.ui.Advance(900);
  EXPECT_EQ(form.state.ConfirmState, 3);
  EXPECT_EQ(form.NewNames(), (Names{"Holiday0.jpg", "Holiday1.jpg", "Holiday2.jpg"}));
  EXPECT_EQ(scope.ui.beeps, 1);
}

TEST_F(EngineTest, ButtonsBlinkEveryTickUntilThePointerComes) {
  MakeNumberedFiles("photos", 2);
  form.txtMasterName.SetText("Holiday");
  Preview();
  std::vector<bool> plainShown;
  for (int tick = 0; tick < 4; ++tick) {
    scope.ui.Advance(300);
    plainShown.push_back(form.cmdYesButton.Visible());
    EXPECT_NE(form.cmdYesButton.Visible(), form.cmdYesButton2.Visible());
    EXPECT_EQ(form.cmdYesButton.Visible(), form.cmdCancelButton.Visible());
  }
  EXPECT_EQ(plainShown, (std::vector<bool>{true, false, true, false}));

  form.imgConfirm.UserMouseMove(0, 0, 10, 10);
  EXPECT_FALSE(form.state.BlinkOn);
  scope.ui.Advance(900);
  EXPECT_TRUE(form.cmdYesButton.Visible());
  EXPECT_FALSE(form.cmdYesButton2.Visible());
  EXPECT_TRUE(form.cmdCancelButton.Visible());
  EXPECT_FALSE(form.cmdCancelButton2.Visible());
}

TEST_F(EngineTest, CancelTouchesNoFileAndResets) {
  MakeNumberedFiles("photos", 2);
  form.txtMasterName.SetText("Holiday");
  form.txtCounter.SetText("7");
  Preview();
  ClickCancel();
  EXPECT_EQ(form.state.ConfirmState, 2);
  EXPECT_TRUE(form.frmConfirm.Visible());  // the work waits for the next tick
  scope.ui.Advance(300);
  EXPECT_EQ(form.state.ConfirmState, 0);
  EXPECT_FALSE(form.frmConfirm.Visible());
  EXPECT_TRUE(form.NewNames().empty());
  EXPECT_EQ(form.txtCounter.Text(), "0");
  EXPECT_TRUE(form.txtMasterName.Enabled());
  EXPECT_EQ(sandbox.Names("photos"), (Names{"f01.jpg", "f02.jpg"}));
  EXPECT_TRUE(scope.ui.messages.empty());
}

TEST_F(EngineTest, YesRenamesOnTheNextTick) {
  MakeNumberedFiles("photos", 2);
  form.txtMasterName.SetText("Holiday");
  Preview();
  ClickYes();
  EXPECT_EQ(form.state.ConfirmState, 1);
  EXPECT_EQ(sandbox.Names("photos"), (Names{"f01.jpg", "f02.jpg"}));
  scope.ui.Advance(299);
  EXPECT_EQ(sandbox.Names("photos"), (Names{"f01.jpg", "f02.jpg"}));
  scope.ui.Advance(1);
  EXPECT_EQ(form.state.ConfirmState, 0);
  EXPECT_EQ(sandbox.Names("photos"), (Names{"Holiday0.jpg", "Holiday1.jpg"}));
  EXPECT_EQ(scope.Prompts(), Names{"Files Renamed!"});
}

TEST_F(EngineTest, TicksDuringAMessageBoxOnlyBlink) {
  sandbox.MakeFolder("photos");
  form.Open("c:\\photos");
  form.txtMasterName.SetText("Holiday");
  int statesSeen = 0;
  scope.ui.onMessage = [&](const vb::RecordingUi::Message&) {
    scope.ui.Advance(600);
    statesSeen = form.state.ConfirmState;
  };
  Preview();
  EXPECT_EQ(statesSeen, 3);
  EXPECT_EQ(scope.Prompts(), Names{"No Files To Rename!"});
  EXPECT_EQ(form.state.ConfirmState, 0);
}

}  // namespace
}  // namespace engine_test
