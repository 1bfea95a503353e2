#include "engine/rename_pass.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/folder_paths.h"
#include "platform/files/files.h"
#include "tests/engine/engine_test_fixture.h"

namespace engine_test {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

TEST_F(EngineTest, RenameWithoutBackupLeavesTheBackupFolderAlone) {
  MakeNumberedFiles("photos", 3);
  form.txtMasterName.SetText("Holiday");
  form.txtCounter.SetText("1");
  RenameNow();
  EXPECT_EQ(scope.Prompts(), Names{"Files Renamed!"});
  EXPECT_EQ(sandbox.Names("photos"), (Names{"Holiday1.jpg", "Holiday2.jpg", "Holiday3.jpg"}));
  EXPECT_EQ(Content(sandbox.Host("photos\\Holiday3.jpg")), "x03");
  EXPECT_FALSE(fs::exists(sandbox.WindowsHost("temp\\corvane")));
  EXPECT_TRUE(form.cmdUndoButton3.Visible());
  EXPECT_EQ(form.txtCounter.Text(), "0");
  EXPECT_EQ(form.CurrentNames(), (Names{"Holiday1.jpg", "Holiday2.jpg", "Holiday3.jpg"}));
  EXPECT_TRUE(form.NewNames().empty());
  EXPECT_EQ(form.state.FolderRenamed, "0");
  EXPECT_EQ(form.lblStatus.Caption(), "Ready...");
}

TEST_F(EngineTest, RenameWithBackupCopiesTheWholeFolderFirst) {
  sandbox.MakeFile("photos\\a.jpg", "a");
  sandbox.MakeFile("photos\\.hidden", "h");
  sandbox.MakeFile("photos\\sub\\deep\\z.txt", "z");
  sandbox.MakeFolder("windows\\temp\\corvane\\backup\\stale");
  std::ofstream(sandbox.WindowsHost("temp\\corvane\\backup\\stale.txt")) << "old";
  form.Open("c:\\photos");
  form.settings.DoBackup = "Yes";
  form.txtMasterName.SetText("Trip");
  RenameNow();
  EXPECT_EQ(scope.Prompts(), Names{"Files Renamed!"});
  const std::string backup = "temp\\corvane\\backup\\";
  std::vector<std::string> held;
  for (const auto& entry : fs::recursive_directory_iterator(sandbox.WindowsHost(backup)))
    held.push_back(fs::relative(entry.path(), sandbox.WindowsHost(backup)).string());
  std::sort(held.begin(), held.end());
  EXPECT_EQ(held, (Names{".hidden", "a.jpg", "sub", "sub/deep", "sub/deep/z.txt"}));
  EXPECT_EQ(Content(sandbox.WindowsHost(backup + "a.jpg")), "a");
  EXPECT_EQ(sandbox.Names("photos"), (Names{".hidden", "Trip0.jpg", "sub/"}));
  EXPECT_FALSE(form.cmdUndoButton3.Visible());
}

// The new name of a.jpg is held by b1.jpg, which moves on to b2.jpg: it moves first.
TEST_F(EngineTest, ANameHeldByAFileThatMovesOnIsTakenAfterIt) {
  sandbox.MakeFile("photos\\a.jpg", "A");
  sandbox.MakeFile("photos\\b1.jpg", "B");
  form.Open("c:\\photos");
  form.txtMasterName.SetText("b");
  form.txtCounter.SetText("1");
  RenameNow();
  EXPECT_EQ(sandbox.Names("photos"), (Names{"b1.jpg", "b2.jpg"}));
  EXPECT_EQ(Content(sandbox.Host("photos\\b1.jpg")), "A");
  EXPECT_EQ(Content(sandbox.Host("photos\\b2.jpg")), "B");
  EXPECT_EQ(scope.Prompts(), Names{"Files Renamed!"});
}

TEST_F(EngineTest, TargetsThatExistInAnotherCaseAreNotReplaced) {
  sandbox.MakeFile("photos\\a.jpg", "A");
  sandbox.MakeFile("photos\\b.jpg", "B");
  sandbox.MakeFile("photos\\X1.JPG", "X");
  form.Open("c:\\photos");
  form.txtMasterName.SetText("x");
  form.txtCounter.SetText("1");
  form.lstCurFileNames.SetSelected(2, true);
  RenameNow();
  // a.jpg would become x1.jpg, which exists as X1.JPG; b.jpg takes x2.jpg.
  EXPECT_EQ(sandbox.Names("photos"), (Names{"X1.JPG", "a.jpg", "x2.jpg"}));
  EXPECT_EQ(Content(sandbox.Host("photos\\X1.JPG")), "X");
  EXPECT_EQ(scope.Prompts(), Names{"Files Renamed! 1 File Kept Its Name.\nKept: a.jpg"});
}

// Another program makes names during the pass that differ from the new names only in case: from
// one the pass has given and one it is about to give. Both files have their old names back.
TEST_F(EngineTest, TwinsMadeByAnotherProgramDuringThePassKeepTheirNames) {
  MakeNumberedFiles("photos", 3);
  form.txtMasterName.SetText("Holiday");
  form.txtCounter.SetText("1");
  Preview();
  // The journal's write counts twice; the action comes as the second rename begins.
  win::InjectAction(4, [&] {
    sandbox.MakeFile("photos\\HOLIDAY1.JPG", "other 1");
    sandbox.MakeFile("photos\\holiday3.jpg", "other 3");
  });
  AnswerYes();
  EXPECT_EQ(scope.Prompts(),
            Names{"Files Renamed! 2 Files Kept Their Names.\nKept: f01.jpg, f03.jpg"});
  EXPECT_EQ(sandbox.Names("photos"),
            (Names{"HOLIDAY1.JPG", "Holiday2.jpg", "f01.jpg", "f03.jpg", "holiday3.jpg"}));
  EXPECT_EQ(Content(sandbox.Host("photos\\f01.jpg")), "x01");
  EXPECT_EQ(Content(sandbox.Host("photos\\holiday3.jpg")), "other 3");
  EXPECT_EQ(form.state.Pass.Kept(), 2);
}

// The list, the preview, the pass and the reload after it take one reading of a folder that
// nobody changes, and each still sees what another program did between them: a name made after
// the list was loaded is held outside the pass, and a file made while the report is shown is in
// the reloaded list.
TEST_F(EngineTest, EachStepSeesTheFolderAsAnotherProgramLeftIt) {
  MakeNumberedFiles("photos", 3);
  form.txtMasterName.SetText("Holiday");
  form.txtCounter.SetText("1");
  sandbox.MakeFile("photos\\Holiday1.jpg", "other");
  Preview();
  ASSERT_EQ(form.state.Pass.entries.size(), 3u);
  EXPECT_EQ(form.state.Pass.entries[0].outcome, engine::EntryOutcome::HeldOutside);
  scope.ui.onMessage = [&](const vb::RecordingUi::Message&) {
    sandbox.MakeFile("photos\\late.jpg", "late");
  };
  AnswerYes();
  EXPECT_EQ(scope.Prompts(), Names{"Files Renamed! 1 File Kept Its Name.\nKept: f01.jpg"});
  EXPECT_EQ(form.CurrentNames(),
            (Names{"f01.jpg", "Holiday1.jpg", "Holiday2.jpg", "Holiday3.jpg", "late.jpg"}));
  EXPECT_EQ(Content(sandbox.Host("photos\\Holiday1.jpg")), "other");
}

TEST_F(EngineTest, FolderRenameMovesTheListToTheRenamedFolder) {
  MakeNumberedFiles("photos\\trip", 2);
  form.txtMasterName.SetText("Rome_");
  form.txtCounter.SetText("1");
  form.SetRenameFolder(true);
  RenameNow();
  EXPECT_EQ(scope.Prompts(), Names{"Files and Source Folder Renamed!"});
  EXPECT_FALSE(fs::exists(sandbox.Host("photos\\trip")));
  EXPECT_EQ(sandbox.Names("photos\\Rome"), (Names{"Rome_1.jpg", "Rome_2.jpg"}));
  EXPECT_EQ(engine::FolderKey(form.dir1.Path()), "c:\\photos\\rome\\");
  EXPECT_EQ(form.CurrentNames(), (Names{"Rome_1.jpg", "Rome_2.jpg"}));
  EXPECT_EQ(form.state.FolderRenamed, "1");
  EXPECT_EQ(form.state.OriginalFolder, "c:\\photos\\trip\\");
  EXPECT_EQ(form.txtCounter.Text(), "1");
}

TEST_F(EngineTest, FailedFolderRenameIsReported) {
  MakeNumberedFiles("photos\\trip", 2);
  sandbox.MakeFolder("photos\\Rome");
  form.txtMasterName.SetText("Rome-");
  form.txtCounter.SetText("1");
  form.SetRenameFolder(true);
  RenameNow();
  EXPECT_EQ(scope.Prompts(), Names{"Files Renamed! Source Folder Not Renamed!\nThe source folder "
                                   "kept its name: a folder named \"Rome\" is beside it."});
  EXPECT_EQ(sandbox.Names("photos\\trip"), (Names{"Rome-1.jpg", "Rome-2.jpg"}));
  EXPECT_TRUE(sandbox.Names("photos\\Rome").empty());
  EXPECT_EQ(form.state.FolderRenamed, "0");
  EXPECT_EQ(engine::FolderKey(form.dir1.Path()), "c:\\photos\\trip\\");
  EXPECT_EQ(form.CurrentNames(), (Names{"Rome-1.jpg", "Rome-2.jpg"}));
}

struct InvalidNameCase {
  const char* title;
  const char* find;
  const char* replacement;
};

TEST_F(EngineTest, InvalidNamesFromOutsideInputAreNotRenamed) {
  const InvalidNameCase cases[] = {
      {"a slash", "a", "x/y"},  {"a backslash", "a", "..\\up"},
      {"dot dot", "a.b", ".."}, {"a control character", "a", "\t"},
      {"empty", "a.b", ""},     {"a colon", "a", "c:"},
  };
  for (const InvalidNameCase& c : cases) {
    sandbox.MakeFile("docs\\a.b", "data");
    form.Open("c:\\docs");
    form.UseFilteringOnly();
    form.settings.StringReplacePart_old = c.find;
    form.settings.StringReplacePart_new = c.replacement;
    RenameNow();
    EXPECT_EQ(LastPrompt(), "No Files Renamed! 1 File Kept Its Name.\nKept: a.b") << c.title;
    EXPECT_EQ(sandbox.Names("docs"), Names{"a.b"}) << c.title;
    EXPECT_EQ(sandbox.Names(""), (Names{"docs/"})) << c.title;
  }
}

// An ID3v1 tag whose title would climb out of the folder.
std::string Mp3TitledDangerously() {
  std::string tag = "TAG";
  tag += std::string("../../etc/x") + std::string(30 - 11, '\0');
  tag += std::string(30 + 30 + 4 + 30, '\0');
  tag += '\xFF';
  return std::string(64, '\x01') + tag;
}

TEST_F(EngineTest, ATagThatClimbsFoldersNamesAFileInItsOwnFolder) {
  sandbox.MakeFile("music\\a.mp3", Mp3TitledDangerously());
  sandbox.MakeFile("music\\b.mp3", "no tag");
  form.Open("c:\\music");
  form.settings.MP3IDV1Tag = "Yes";
  form.settings.MP3Title = "Yes";
  form.txtMasterName.SetText("Track");
  form.txtCounter.SetText("1");
  RenameNow();
  // The title's slashes become "_", and its leading dot too, which would hide the file.
  EXPECT_EQ(sandbox.Names("music"), (Names{"Track1.mp3", "_._.._etc_x.mp3"}));
  EXPECT_EQ(sandbox.Names(""), (Names{"music/"}));
  EXPECT_EQ(LastPrompt(), "Files Renamed!");
}

TEST_F(EngineTest, MoreFilesThanASixteenBitCounterHolds) {
  constexpr int kFiles = 33'000;
  for (int i = 0; i < kFiles; ++i) sandbox.MakeFile("big\\n" + std::to_string(100000 + i));
  form.Open("c:\\big");
  ASSERT_EQ(form.lblNrOfFilesInSourceFolder.Caption(), "33000");
  form.txtMasterName.SetText("p");
  form.txtCounter.SetText("1");
  RenameNow();
  EXPECT_EQ(LastPrompt(), "Files Renamed!");
  const Names names = sandbox.Names("big");
  ASSERT_EQ(names.size(), std::size_t(kFiles));
  EXPECT_EQ(names.front(), "p00001");
  EXPECT_EQ(names.back(), "p33000");
  EXPECT_EQ(form.state.FileCount, kFiles);
}

// A failure injected at every file operation of a backed-up rename in turn: either the backup is
// complete, the journal written and the rename ran (reporting the files it could not rename), or
// nothing is renamed and the user is told; no file is ever lost.
TEST(BackupFaults, EveryFailurePointLosesNothing) {
  bool sawBackupFailure = false;
  bool sawJournalFailure = false;
  bool sawKeptFile = false;
  for (int nth = 1; nth <= 40; ++nth) {
    auto rig = std::make_unique<Rig>();
    rig->MakeNumberedFiles("photos", 6);
    rig->sandbox.MakeFile("photos\\sub\\s.txt", "s");
    rig->form.settings.DoBackup = "Yes";
    rig->form.txtMasterName.SetText("n");
    rig->form.txtCounter.SetText("1");
    rig->Preview();
    win::InjectFault(nth, nth % 2 ? win::FileError::DiskFull : win::FileError::Io);
    rig->AnswerYes();
    win::ClearFaults();

    const std::string prompt = rig->LastPrompt();
    const Names names = rig->sandbox.Names("photos");
    const bool journalFailed = prompt == "Journal Not Written - No Files Renamed!";
    sawJournalFailure = sawJournalFailure || journalFailed;
    if (prompt.rfind("Backup Failed - No Files Renamed!", 0) == 0 || journalFailed) {
      sawBackupFailure = sawBackupFailure || !journalFailed;
      EXPECT_EQ(names,
                (Names{"f01.jpg", "f02.jpg", "f03.jpg", "f04.jpg", "f05.jpg", "f06.jpg", "sub/"}))
          << nth;
      EXPECT_TRUE(rig->form.cmdUndoButton3.Visible()) << nth;
      continue;
    }
    ASSERT_EQ(prompt.rfind("Files Renamed!", 0), 0u) << nth << ": " << prompt;
    EXPECT_FALSE(rig->form.cmdUndoButton3.Visible()) << nth;
    int kept = 0;
    for (int i = 1; i <= 6; ++i) {
      const std::string old = "f0" + std::to_string(i) + ".jpg";
      const std::string renamed = "n" + std::to_string(i) + ".jpg";
      const bool hasOld = fs::exists(rig->sandbox.Host("photos\\" + old));
      EXPECT_NE(hasOld, fs::exists(rig->sandbox.Host("photos\\" + renamed))) << nth;
      EXPECT_EQ(Content(rig->sandbox.WindowsHost("temp\\corvane\\backup\\" + old)),
                "x0" + std::to_string(i))
          << nth;
      kept += hasOld;
    }
    if (kept) {
      sawKeptFile = true;
      EXPECT_EQ(prompt.rfind("Files Renamed! 1 File Kept Its Name.\nKept: f0", 0), 0u) << nth;
    }
  }
  EXPECT_TRUE(sawBackupFailure);
  EXPECT_TRUE(sawJournalFailure);
  EXPECT_TRUE(sawKeptFile);
}

}  // namespace
}  // namespace engine_test
