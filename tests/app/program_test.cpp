// The program's life: the splash, the main window's start-up with the options and the last
// folder, and the shutdown with the backup clean-up and the stored path.
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/program.h"
#include "engine/rename_journal.h"
#include "platform/files/state_files.h"
#include "settings/frm_settings.h"
#include "tests/app/app_sandbox.h"

namespace app_test {
namespace {

namespace fs = std::filesystem;

class ProgramTest : public ::testing::Test {
 protected:
  static constexpr const char* kIni = "c:\\corvane\\settings.ini";

  ProgramTest() { sandbox.MakeFolder("c:\\corvane"); }

  std::string Ini() const {
    std::ifstream in(sandbox.Host(kIni));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void WriteIni(const std::string& text) const { std::ofstream(sandbox.Host(kIni)) << text; }

  void StartAndWaitForMain() {
    program.Start();
    sandbox.ui.Advance(2000);
    ASSERT_NE(program.Main(), nullptr);
  }

  Sandbox sandbox;
  AppSettings settings;
  app::Program program{settings, kIni};
};

TEST_F(ProgramTest, TheSplashLoadsTheMainWindowOnItsTwentiethTick) {
  program.Start();
  ASSERT_NE(program.Splash(), nullptr);
  EXPECT_EQ(app::VersionTitle, "Corvane v5.5");
  EXPECT_EQ(app::ReleaseText, "rel.Nov-22-06");
  EXPECT_EQ(program.Splash()->Label2.Caption(), "Corvane v5.5");
  EXPECT_EQ(program.Splash()->Label3.Caption(), "rel.Nov-22-06");
  sandbox.ui.Advance(1900);
  EXPECT_EQ(program.Main(), nullptr);
  EXPECT_EQ(program.Splash()->SplashElapsed(), 1900);
  sandbox.ui.Advance(100);
  ASSERT_NE(program.Main(), nullptr);
  EXPECT_TRUE(program.Main()->Visible());
  EXPECT_FALSE(program.Splash()->Loaded());
  sandbox.ui.Advance(1000);
  EXPECT_EQ(program.Splash()->SplashElapsed(), 2000);
}

TEST_F(ProgramTest, AKeyDuringTheSplashGoesStraightToTheMainWindow) {
  program.Start();
  sandbox.ui.Advance(300);
  program.Splash()->UserKeyPress(' ');
  ASSERT_NE(program.Main(), nullptr);
  EXPECT_TRUE(program.Main()->Visible());
  EXPECT_FALSE(program.Splash()->Loaded());
  {
    const app::frmMain* first = program.Main();
    sandbox.ui.Advance(3000);
    EXPECT_EQ(program.Main(), first);
  }
}

TEST_F(ProgramTest, TheMainWindowIsPlacedAcrossTheMiddleAtAThirdOfTheFreeHeight) {
  StartAndWaitForMain();
  const app::frmMain& m = *program.Main();
  const int screenW = sandbox.ui.screenWidthPixels * 15,
            screenH = sandbox.ui.screenHeightPixels * 15;
  EXPECT_EQ(m.Left(), (screenW - m.Width()) / 2);
  EXPECT_EQ(m.Top(), (screenH - m.Height()) / 3);
  EXPECT_EQ(m.Caption(), "Corvane ");
}

TEST_F(ProgramTest, TheMainWindowHoldsOneTagControlForTheWholeRun) {
  StartAndWaitForMain();
  engine::MainControls& controls = program.Main()->EngineControls();
  ASSERT_TRUE(controls.PanthersMp3TagOCX1);
  for (const auto& box : controls.txtHelpMP3Text) {
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->Visible());
  }
}

TEST_F(ProgramTest, FirstStartWritesTheOptionsAndTheFirstShutdownThePath) {
  sandbox.MakeFile("c:\\photos\\a.jpg");
  StartAndWaitForMain();
  const std::string afterStart = Ini();
  for (const char* key : {"DoBackup:=No", "CleanBackup:=No", "MP3Title:=No", "ID3V1SeparChar:="}) {
    EXPECT_NE(afterStart.find(key), std::string::npos) << key;
  }
  EXPECT_EQ(afterStart.find("[Corvane v5.5]"), std::string::npos);
  ASSERT_TRUE(program.Main()->dir1.SetPath("c:\\photos"));
  ClickImageButton(program.Main()->cmdCloseButton, program.Main()->cmdCloseButton2);
  const std::string afterClose = Ini();
  EXPECT_NE(afterClose.find("[Corvane v5.5]"), std::string::npos);
  EXPECT_NE(afterClose.find("Path:=c:\\photos"), std::string::npos);
  EXPECT_TRUE(sandbox.ui.messages.empty());
}

TEST_F(ProgramTest, TheStoredFolderIsOpenedAgain) {
  sandbox.MakeFile("c:\\photos\\Trip\\a.jpg");
  sandbox.MakeFile("c:\\photos\\Trip\\b.jpg");
  WriteIni("[Corvane v5.5]\nPath:=c:\\photos\\trip\n");
  StartAndWaitForMain();
  EXPECT_EQ(program.Main()->txtPath.Text(), "c:\\photos\\trip");
  EXPECT_EQ(program.Main()->lstCurFileNames.ListCount(), 2);
  EXPECT_EQ(program.Main()->lblCurSourceFolderName.Caption(), "trip");
  EXPECT_EQ(program.Main()->txtCounter.Text(), "0");
}

// The path box holds the lowered path; the stored one keeps the folder's capitals, so that the
// next start opens that folder and not a sibling that differs from it only in case.
TEST_F(ProgramTest, TheStoredFolderKeepsItsCapitals) {
  sandbox.MakeFile("c:\\photos\\lower.jpg");
  sandbox.MakeFile("c:\\Photos\\upper.jpg");
  StartAndWaitForMain();
  program.Main()->txtPath.SetText("c:\\Photos");
  ASSERT_EQ(program.Main()->lstCurFileNames.List(0), "upper.jpg");
  ClickImageButton(program.Main()->cmdCloseButton, program.Main()->cmdCloseButton2);
  EXPECT_NE(Ini().find("Path:=c:\\Photos\n"), std::string::npos) << Ini();
}

TEST_F(ProgramTest, AStoredFolderThatWasRemovedLeavesTheCurrentFolderSilently) {
  sandbox.MakeFolder("c:\\gone");
  WriteIni("[Corvane v5.5]\nPath:=c:\\gone\n");
  fs::remove_all(sandbox.Host("c:\\gone"));
  StartAndWaitForMain();
  EXPECT_NE(program.Main()->txtPath.Text(), "c:\\gone");
  EXPECT_EQ(program.Main()->txtPath.Text(), program.Main()->dir1.Path());
  EXPECT_TRUE(sandbox.ui.messages.empty());
}

// A desktop launch starts in the home folder, a terminal wherever the user stands: without a stored
// path the window opens on that folder.
TEST_F(ProgramTest, WithoutAStoredPathTheWindowOpensOnTheFolderItWasStartedIn) {
  sandbox.MakeFile("c:\\home\\Ann\\Pictures\\IMG_1.jpg");
  const fs::path started = fs::current_path();
  fs::current_path(sandbox.Host("c:\\home\\Ann\\Pictures"));
  StartAndWaitForMain();
  fs::current_path(started);
  EXPECT_EQ(program.Main()->dir1.Path(), "c:\\home\\Ann\\Pictures");
  EXPECT_EQ(program.Main()->txtPath.Text(), "c:\\home\\Ann\\Pictures");
  EXPECT_EQ(program.Main()->lstCurFileNames.ListCount(), 1);
  EXPECT_EQ(program.Main()->drv1.Drive().substr(0, 2), "c:");
}

TEST_F(ProgramTest, AReadOnlySettingsFileIsLeftAloneWithoutAMessage) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
  sandbox.MakeFolder("c:\\photos");
  WriteIni("[Corvane v5.5]\nPath:=c:\\photos\n");
  fs::permissions(sandbox.Host(kIni), fs::perms::owner_read);
  fs::permissions(sandbox.Host("c:\\corvane"), fs::perms::owner_read | fs::perms::owner_exec);
  StartAndWaitForMain();
  EXPECT_EQ(program.Main()->txtPath.Text(), "c:\\photos");
  ClickImageButton(program.Main()->cmdCloseButton, program.Main()->cmdCloseButton2);
  EXPECT_EQ(Ini(), "[Corvane v5.5]\nPath:=c:\\photos\n");
  EXPECT_TRUE(sandbox.ui.messages.empty());
  fs::permissions(sandbox.Host("c:\\corvane"), fs::perms::owner_all);
}

TEST_F(ProgramTest, AnUnreadableSettingsFileGivesTheDefaults) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads unreadable files";
  WriteIni("[Settings]\nDoBackup:=Yes\n[Corvane v5.5]\nPath:=c:\\\n");
  fs::permissions(sandbox.Host(kIni), fs::perms::none);
  StartAndWaitForMain();
  EXPECT_EQ(settings.DoBackup, "No");
  ClickImageButton(program.Main()->cmdCloseButton, program.Main()->cmdCloseButton2);
  EXPECT_TRUE(sandbox.ui.messages.empty());
  fs::permissions(sandbox.Host(kIni), fs::perms::owner_all);
}

TEST_F(ProgramTest, ASettingsFileThatCannotBeReadNorWrittenChangesNothing) {
  // A folder in the file's place fails every read and write, for root too.
  sandbox.MakeFolder("c:\\corvane\\settings.ini");
  sandbox.MakeFolder("c:\\photos");
  StartAndWaitForMain();
  ASSERT_TRUE(program.Main()->dir1.SetPath("c:\\photos"));
  ClickImageButton(program.Main()->cmdCloseButton, program.Main()->cmdCloseButton2);
  EXPECT_FALSE(program.Main()->Loaded());
  EXPECT_TRUE(fs::is_directory(sandbox.Host(kIni)));
  EXPECT_TRUE(sandbox.ui.messages.empty());
}

// The backup of a pass that another Corvane is running, or that waits to be recovered, may hold
// the only copy of its files: it stays, whatever the option says.
TEST_F(ProgramTest, ShutdownEmptiesTheBackupFolderOnlyWhenAsked) {
  struct Case {
    const char* clean;
    bool otherPassLive;
    bool kept;
  };
  for (const Case c :
       {Case{"Yes", false, false}, Case{"No", false, true}, Case{"Yes", true, true}}) {
    SCOPED_TRACE(std::string(c.clean) + (c.otherPassLive ? ", another pass live" : ""));
    std::optional<win::StateLock> otherPass;
    if (c.otherPassLive) otherPass.emplace(engine::kJournalLockName);
    const fs::path backup = sandbox.Root() / "win" / "temp" / "corvane" / "backup";
    fs::create_directories(backup / "sub");
    std::ofstream(backup / "copy.txt") << "x";
    AppSettings local;
    app::Program run(local, kIni);
    WriteIni(std::string("[Settings]\nCleanBackup:=") + c.clean + "\n");
    run.Start();
    sandbox.ui.Advance(2000);
    ASSERT_NE(run.Main(), nullptr);
    ClickImageButton(run.Main()->cmdCloseButton, run.Main()->cmdCloseButton2);
    EXPECT_TRUE(fs::is_directory(backup));
    EXPECT_EQ(fs::exists(backup / "copy.txt"), c.kept);
    EXPECT_EQ(fs::exists(backup / "sub"), c.kept);
  }
}

TEST_F(ProgramTest, ClosingTheMainWindowClosesAnOpenSettingsWindowWhichSaves) {
  StartAndWaitForMain();
  ClickImageButton(program.Main()->cmdSettingsButton, program.Main()->cmdSettingsButton2);
  ASSERT_NE(program.Settings(), nullptr);
  ASSERT_TRUE(program.Settings()->Visible());
  program.Settings()->chkDoBackup.UserClick();
  ClickImageButton(program.Main()->cmdAboutButton, program.Main()->cmdAboutButton2);
  ASSERT_NE(program.About(), nullptr);
  EXPECT_TRUE(program.About()->Visible());
  EXPECT_EQ(program.About()->Label5.Caption(), "Corvane v5.5");
  EXPECT_EQ(program.About()->Caption(), "About Corvane");
  ClickImageButton(program.Main()->cmdCloseButton, program.Main()->cmdCloseButton2);
  EXPECT_FALSE(program.Settings()->Loaded());
  EXPECT_FALSE(program.About()->Loaded());
  EXPECT_NE(Ini().find("DoBackup:=Yes"), std::string::npos);
}

// The captions name the backup folder as c:\windows\temp\corvane\backup; the window also says
// where that folder is on this computer, whole in its tooltip.
TEST_F(ProgramTest, TheSettingsWindowNamesTheBackupFolderOnThisComputer) {
  StartAndWaitForMain();
  ClickImageButton(program.Main()->cmdSettingsButton, program.Main()->cmdSettingsButton2);
  ASSERT_NE(program.Settings(), nullptr);
  const std::string expected =
      "On this computer: " + (sandbox.Root() / "win" / "temp" / "corvane" / "backup").string();
  EXPECT_EQ(program.Settings()->lblBackupFolder.Caption(), expected);
  EXPECT_EQ(program.Settings()->lblBackupFolder.ToolTipText(), expected);
  EXPECT_NE(program.Settings()->chkCleanBackup.Caption().find("c:\\windows\\temp\\corvane\\backup"),
            std::string::npos);
}

// The About window says under which licence the program is given, above its buttons.
TEST_F(ProgramTest, AboutNamesTheLicence) {
  StartAndWaitForMain();
  ClickImageButton(program.Main()->cmdAboutButton, program.Main()->cmdAboutButton2);
  ASSERT_NE(program.About(), nullptr);
  const app::frmAbt& about = *program.About();
  EXPECT_NE(about.lblLicence.Caption().find("GNU General Public License, version 3 or any later "
                                            "version (GPL-3.0-or-later)"),
            std::string::npos);
  EXPECT_GE(about.lblLicence.Top(), about.lblWarranty.Top() + about.lblWarranty.Height());
  EXPECT_LE(about.lblLicence.Top() + about.lblLicence.Height(), about.cmdOK.Top());
  EXPECT_LE(about.cmdOK.Top() + about.cmdOK.Height(), about.Height());
}

// The natural order is chosen in the settings window: the main window's list follows at once,
// the counter of the preview with it, and the choice is kept for the next start.
TEST_F(ProgramTest, TheSettingsWindowsNaturalOrderReordersTheListAndTheCounter) {
  for (const char* name : {"shot_10.jpg", "shot_9.jpg", "Shot_1.jpg"})
    sandbox.MakeFile(std::string("c:\\shots\\") + name);
  WriteIni("[Corvane v5.5]\nPath:=c:\\shots\n");
  StartAndWaitForMain();
  app::frmMain& main = *program.Main();
  const auto names = [](const vb::ListBox& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.ListCount(); ++i) out.push_back(list.List(i));
    return out;
  };
  using Names = std::vector<std::string>;
  ASSERT_EQ(names(main.lstCurFileNames), (Names{"Shot_1.jpg", "shot_10.jpg", "shot_9.jpg"}));

  ClickImageButton(main.cmdSettingsButton, main.cmdSettingsButton2);
  program.Settings()->chkNaturalOrder.UserClick();
  EXPECT_EQ(settings.NaturalOrder, "Yes");
  EXPECT_EQ(names(main.lstCurFileNames), (Names{"Shot_1.jpg", "shot_9.jpg", "shot_10.jpg"}));
  main.txtMasterName.SetText("Trip_");
  ClickImageButton(main.cmdRenameFilesButton, main.cmdRenameFilesButton2);
  EXPECT_EQ(names(main.lstNewFileNames), (Names{"Trip_0.jpg", "Trip_1.jpg", "Trip_2.jpg"}));
  program.Settings()->cmdCloseSettings.UserClick();
  EXPECT_NE(Ini().find("NaturalOrder:=Yes"), std::string::npos) << Ini();
}

TEST_F(ProgramTest, SecondaryWindowsExistOnce) {
  StartAndWaitForMain();
  ClickImageButton(program.Main()->cmdAboutButton, program.Main()->cmdAboutButton2);
  const app::frmAbt* about = program.About();
  ClickImageButton(program.Main()->cmdAboutButton, program.Main()->cmdAboutButton2);
  EXPECT_EQ(program.About(), about);
  ClickImageButton(program.Main()->cmdSettingsButton, program.Main()->cmdSettingsButton2);
  const frmSettings* window = program.Settings();
  ClickImageButton(program.Main()->cmdSettingsButton, program.Main()->cmdSettingsButton2);
  EXPECT_EQ(program.Settings(), window);
  program.About()->cmdOK.UserClick();
  EXPECT_FALSE(program.About()->Loaded());
}

TEST_F(ProgramTest, EscapeClosesAboutAndTheSettingsWindowWhichWritesItsOptions) {
  StartAndWaitForMain();
  ClickImageButton(program.Main()->cmdAboutButton, program.Main()->cmdAboutButton2);
  ASSERT_TRUE(program.About()->Loaded());
  EXPECT_TRUE(program.About()->UserCancel());
  EXPECT_FALSE(program.About()->Loaded());
  ClickImageButton(program.Main()->cmdSettingsButton, program.Main()->cmdSettingsButton2);
  ASSERT_TRUE(program.Settings()->Loaded());
  program.Settings()->chkDoBackup.UserClick();
  EXPECT_TRUE(program.Settings()->UserCancel());
  EXPECT_FALSE(program.Settings()->Loaded());
  EXPECT_NE(Ini().find("DoBackup:=Yes"), std::string::npos);
}

}  // namespace
}  // namespace app_test
