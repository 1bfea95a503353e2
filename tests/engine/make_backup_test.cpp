// The backup before a rename: entries keep their host names, and a backup that fails never costs
// the undo of the rename before it.
#include "engine/make_backup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/files/files.h"
#include "tests/engine/engine_test_fixture.h"

namespace engine_test {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Names from a camera, a clock or a download hold characters that no Windows name may hold; the
// backup carries them as they are, so such a folder renames, backs up and undoes like any other.
TEST_F(EngineTest, LinuxNamesBackUpAndUndo) {
  sandbox.MakeFile("photos\\2024-05-01 10:30:00\\IMG_1.jpg", "1");
  sandbox.MakeFile("photos\\2024-05-01 10:30:00\\clip 10:31.mov", "m");
  sandbox.MakeFile("photos\\2024-05-01 10:30:00\\why?.jpg", "?");
  sandbox.MakeFile("photos\\2024-05-01 10:30:00\\say \"cheese\".jpg", "q");
  sandbox.MakeFile("photos\\2024-05-01 10:30:00\\raw:files\\a|b.cr2", "r");
  const std::string folder = "c:\\photos\\2024-05-01 10:30:00";
  const Names before = {"IMG_1.jpg", "clip 10:31.mov", "raw:files/", "say \"cheese\".jpg",
                        "why?.jpg"};
  form.settings.DoBackup = "Yes";
  for (bool renameFolder : {false, true}) {
    form.Open(folder);
    form.txtMasterName.SetText("Trip_");
    form.txtCounter.SetText("1");
    form.SetRenameFolder(renameFolder);
    RenameNow();
    ASSERT_EQ(LastPrompt(), renameFolder ? "Files and Source Folder Renamed!" : "Files Renamed!");
    const std::string renamed = renameFolder ? "photos\\Trip" : "photos\\2024-05-01 10:30:00";
    EXPECT_EQ(sandbox.Names(renamed),
              (Names{"Trip_1.mov", "Trip_2.jpg", "Trip_3.jpg", "Trip_4.jpg", "raw:files/"}));
    EXPECT_EQ(Content(sandbox.WindowsHost("temp\\corvane\\backup\\raw:files\\a|b.cr2")), "r");

    ClickUndo();
    EXPECT_EQ(sandbox.Names("photos\\2024-05-01 10:30:00"), before) << renameFolder;
    EXPECT_EQ(Content(sandbox.Host("photos\\2024-05-01 10:30:00\\why?.jpg")), "?");
    EXPECT_EQ(Content(sandbox.Host("photos\\2024-05-01 10:30:00\\raw:files\\a|b.cr2")), "r");
    EXPECT_FALSE(fs::exists(sandbox.Host("photos\\Trip")));
    EXPECT_TRUE(form.cmdUndoButton3.Visible());
  }
}

// Host file names that differ only in letter case are two files: each is backed up and comes
// back under its own name, neither takes the other's place.
TEST_F(EngineTest, NamesDifferingOnlyInCaseBackUpAndUndo) {
  sandbox.MakeFile("photos\\cam\\IMG_1.JPG", "upper");
  sandbox.MakeFile("photos\\cam\\img_1.jpg", "lower, and longer");
  sandbox.MakeFile("photos\\cam\\sub\\x.txt", "x");
  sandbox.MakeFile("photos\\cam\\sub\\X.TXT", "other x");
  form.settings.DoBackup = "Yes";
  form.Open("c:\\photos\\cam");
  form.txtMasterName.SetText("Trip_");
  form.txtCounter.SetText("1");
  RenameNow();
  ASSERT_EQ(LastPrompt(), "Files Renamed!");
  ClickUndo();
  EXPECT_EQ(sandbox.Names("photos\\cam"), (Names{"IMG_1.JPG", "img_1.jpg", "sub/"}));
  EXPECT_EQ(Content(sandbox.Host("photos\\cam\\IMG_1.JPG")), "upper");
  EXPECT_EQ(Content(sandbox.Host("photos\\cam\\img_1.jpg")), "lower, and longer");
  EXPECT_EQ(Content(sandbox.Host("photos\\cam\\sub\\x.txt")), "x");
  EXPECT_EQ(Content(sandbox.Host("photos\\cam\\sub\\X.TXT")), "other x");
  EXPECT_TRUE(form.cmdUndoButton3.Visible());
}

// Subfolders whose names differ only in letter case are two folders: the backup keeps each with
// its own files, as the folder does, and the undo brings both back.
TEST_F(EngineTest, SubfoldersDifferingOnlyInCaseBackUpAndUndo) {
  sandbox.MakeFile("photos\\cam\\IMG_1.JPG", "photo");
  sandbox.MakeFile("photos\\cam\\Sub\\a.txt", "upper a");
  sandbox.MakeFile("photos\\cam\\sub\\b.txt", "lower b");
  sandbox.MakeFile("photos\\cam\\sub\\Deep\\c.txt", "lower c");
  sandbox.MakeFile("photos\\cam\\Sub\\deep\\d.txt", "upper d");
  form.settings.DoBackup = "Yes";
  form.Open("c:\\photos\\cam");
  form.txtMasterName.SetText("Trip_");
  form.txtCounter.SetText("1");
  RenameNow();
  ASSERT_EQ(LastPrompt(), "Files Renamed!");
  EXPECT_EQ(Content(sandbox.WindowsHost("temp\\corvane\\backup\\sub\\Deep\\c.txt")), "lower c");
  ClickUndo();
  EXPECT_EQ(sandbox.Names("photos\\cam"), (Names{"IMG_1.JPG", "Sub/", "sub/"}));
  EXPECT_EQ(sandbox.Names("photos\\cam\\Sub"), (Names{"a.txt", "deep/"}));
  EXPECT_EQ(sandbox.Names("photos\\cam\\sub"), (Names{"Deep/", "b.txt"}));
  EXPECT_EQ(Content(sandbox.Host("photos\\cam\\sub\\Deep\\c.txt")), "lower c");
  EXPECT_EQ(Content(sandbox.Host("photos\\cam\\Sub\\deep\\d.txt")), "upper d");
  EXPECT_TRUE(form.cmdUndoButton3.Visible());
}

// A backup that fails at any step of a second backed-up rename (a full disk, a failing disk) says
// which entry could not be copied and why, renames nothing, and leaves the first rename's backup
// and its undo as they were: the undo still brings the first names back.
TEST(BackupFaults, AFailedBackupKeepsThePreviousOneAndItsUndo) {
  bool sawCopyFailure = false;
  int failures = 0;
  for (int nth = 1; nth <= 30; ++nth) {
    auto rig = std::make_unique<Rig>();
    rig->MakeNumberedFiles("photos", 3);
    rig->form.settings.DoBackup = "Yes";
    rig->form.txtMasterName.SetText("first");
    rig->RenameNow();
    ASSERT_FALSE(rig->form.cmdUndoButton3.Visible());
    rig->form.txtMasterName.SetText("second");
    rig->Preview();
    // A burst of failures, as a failing disk gives.
    for (int k = 0; k < 6; ++k) win::InjectFault(nth + k, win::FileError::DiskFull);
    rig->AnswerYes();
    win::ClearFaults();
    const std::string prompt = rig->LastPrompt();
    const std::string head = "Backup Failed - No Files Renamed!\nCould Not ";
    if (prompt.rfind("Backup Failed", 0) != 0) continue;
    ++failures;
    EXPECT_EQ(prompt.rfind(head, 0), 0u) << nth << ": " << prompt;
    EXPECT_NE(prompt.find(" (disk full)"), std::string::npos) << nth << ": " << prompt;
    sawCopyFailure |= prompt.rfind(head + "Copy: c:\\photos\\first", 0) == 0;
    EXPECT_EQ(rig->sandbox.Names("photos"), (Names{"first0.jpg", "first1.jpg", "first2.jpg"}))
        << nth;
    ASSERT_FALSE(rig->form.cmdUndoButton3.Visible()) << nth << ": undo is still offered";
    rig->ClickUndo();
    EXPECT_EQ(rig->sandbox.Names("photos"), (Names{"f01.jpg", "f02.jpg", "f03.jpg"})) << nth;
  }
  EXPECT_GT(failures, 5);
  EXPECT_TRUE(sawCopyFailure);
}

// What a run cut off in the middle of a backup left beside the backup folder is cleared first.
TEST_F(EngineTest, ALeftoverHalfBackupIsClearedFirst) {
  MakeNumberedFiles("photos", 2);
  fs::create_directories(sandbox.WindowsHost("temp\\corvane\\backup.new\\old"));
  form.settings.DoBackup = "Yes";
  form.txtMasterName.SetText("n");
  RenameNow();
  ASSERT_EQ(LastPrompt(), "Files Renamed!");
  EXPECT_TRUE(fs::exists(sandbox.WindowsHost("temp\\corvane\\backup\\f02.jpg")));
  EXPECT_FALSE(fs::exists(sandbox.WindowsHost("temp\\corvane\\backup.new")));
}

}  // namespace
}  // namespace engine_test
