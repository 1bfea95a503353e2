#include "engine/undo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/folder_paths.h"
#include "tests/engine/engine_test_fixture.h"

namespace engine_test {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

class UndoTest : public EngineTest {
 protected:
  // c:\photos\trip with two pictures and a subfolder, renamed with backup.
  void RenameTripWithBackup(bool folderToo) {
    sandbox.MakeFile("photos\\trip\\a.jpg", "A");
    sandbox.MakeFile("photos\\trip\\b.jpg", "B");
    sandbox.MakeFile("photos\\trip\\sub\\deep\\s.txt", "S");
    form.Open("c:\\photos\\trip");
    form.settings.DoBackup = "Yes";
    form.txtMasterName.SetText("Rome_");
    form.txtCounter.SetText("1");
    form.SetRenameFolder(folderToo);
    RenameNow();
    ASSERT_FALSE(form.cmdUndoButton3.Visible());
  }
  void ExpectTripRestored() {
    EXPECT_EQ(sandbox.Names("photos\\trip"), (Names{"a.jpg", "b.jpg", "sub/"}));
    EXPECT_EQ(Content(sandbox.Host("photos\\trip\\a.jpg")), "A");
    EXPECT_EQ(Content(sandbox.Host("photos\\trip\\sub\\deep\\s.txt")), "S");
    EXPECT_EQ(form.txtPath.Text(), "c:\\photos\\trip");
    EXPECT_EQ(form.CurrentNames(), (Names{"a.jpg", "b.jpg"}));
    EXPECT_EQ(form.state.FileCount, 2);
    EXPECT_TRUE(form.cmdUndoButton3.Visible());
    EXPECT_EQ(form.lblStatus.Caption(), "Ready...");
  }
};

TEST_F(UndoTest, FilesOnlyRenameIsUndoneAndNewFilesGoToTheTrash) {
  RenameTripWithBackup(false);
  EXPECT_EQ(sandbox.Names("photos\\trip"), (Names{"Rome_1.jpg", "Rome_2.jpg", "sub/"}));
  sandbox.MakeFile("photos\\trip\\added later.txt", "new");
  sandbox.MakeFile("photos\\trip\\sub\\deep\\also new.txt", "new2");
  ClickUndo();
  ExpectTripRestored();
  EXPECT_EQ(sandbox.Names("photos\\trip\\sub\\deep"), Names{"s.txt"});
  EXPECT_EQ(Content(sandbox.TrashHost("added later.txt")), "new");
  EXPECT_EQ(Content(sandbox.TrashHost("also new.txt")), "new2");
  EXPECT_EQ(scope.Prompts().back(),
            "Undo Done - 2 Files Added Or Changed After Renaming Were Moved To The Trash!");
  EXPECT_EQ(scope.ui.messages.back().title, "Corvane Info!");
}

// A renumbering runs as a chain, each file taking the name the next one left: the undo still
// brings every file back under its own name, with nothing sent to the Trash.
TEST_F(UndoTest, ARenumberingIsUndoneAsAnyRenaming) {
  for (int i = 0; i < 3; ++i)
    sandbox.MakeFile("photos\\trip\\Rome_" + std::to_string(i) + ".jpg", std::to_string(i));
  form.Open("c:\\photos\\trip");
  form.settings.DoBackup = "Yes";
  form.txtMasterName.SetText("Rome_");
  form.txtCounter.SetText("1");
  RenameNow();
  ASSERT_EQ(LastPrompt(), "Files Renamed!");
  EXPECT_EQ(sandbox.Names("photos\\trip"), (Names{"Rome_1.jpg", "Rome_2.jpg", "Rome_3.jpg"}));
  EXPECT_EQ(Content(sandbox.Host("photos\\trip\\Rome_1.jpg")), "0");
  ClickUndo();
  EXPECT_EQ(sandbox.Names("photos\\trip"), (Names{"Rome_0.jpg", "Rome_1.jpg", "Rome_2.jpg"}));
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Content(sandbox.Host("photos\\trip\\Rome_" + std::to_string(i) + ".jpg")),
              std::to_string(i));
  EXPECT_EQ(LastPrompt(), "Files Renamed!");
  EXPECT_TRUE(form.cmdUndoButton3.Visible());
}

TEST_F(UndoTest, FilesChangedAfterTheRenameGoToTheTrashBeforeTheBackupComesBack) {
  RenameTripWithBackup(false);
  std::ofstream(sandbox.Host("photos\\trip\\Rome_1.jpg"), std::ios::binary) << "cropped";
  sandbox.MakeFile("photos\\trip\\b.jpg", "saved under an old name");
  // The same size as before, only a later write time.
  const fs::path deep = sandbox.Host("photos\\trip\\sub\\deep\\s.txt");
  const auto written = fs::last_write_time(deep);
  std::ofstream(deep, std::ios::binary) << "T";
  fs::last_write_time(deep, written + std::chrono::hours(1));

  ClickUndo();

  ExpectTripRestored();
  EXPECT_EQ(Content(sandbox.Host("photos\\trip\\b.jpg")), "B");
  EXPECT_EQ(Content(sandbox.TrashHost("Rome_1.jpg")), "cropped");
  EXPECT_EQ(Content(sandbox.TrashHost("b.jpg")), "saved under an old name");
  EXPECT_EQ(Content(sandbox.TrashHost("s.txt")), "T");
  EXPECT_FALSE(fs::exists(sandbox.TrashHost("Rome_2.jpg")));  // untouched: the backup has it
  EXPECT_EQ(LastPrompt(),
            "Undo Done - 3 Files Added Or Changed After Renaming Were Moved To The Trash!");
}

TEST_F(UndoTest, OneFileInTheTrashIsSaidInTheSingular) {
  RenameTripWithBackup(false);
  sandbox.MakeFile("photos\\trip\\late.txt", "x");
  ClickUndo();
  EXPECT_EQ(LastPrompt(),
            "Undo Done - 1 File Added Or Changed After Renaming Was Moved To The Trash!");
}

TEST_F(UndoTest, AnUndoThatMovesNothingToTheTrashSaysNothing) {
  RenameTripWithBackup(false);
  const std::size_t before = scope.Prompts().size();
  ClickUndo();
  ExpectTripRestored();
  EXPECT_EQ(scope.Prompts().size(), before);
}

TEST_F(UndoTest, UndoDoesNothingWhileTheConfirmationIsShown) {
  RenameTripWithBackup(false);
  sandbox.MakeFile("other\\keep.txt", "K");
  form.Open("c:\\other");
  form.settings.DoBackup = "No";
  form.txtMasterName.SetText("z");
  form.txtCounter.SetText("1");
  Preview();
  ASSERT_EQ(form.NewNames(), Names{"z1.txt"});
  form.cmdUndoButton2.UserClick();  // the button is offered for the trip's rename
  EXPECT_EQ(sandbox.Names("photos\\trip"), (Names{"Rome_1.jpg", "Rome_2.jpg", "sub/"}));
  EXPECT_EQ(form.txtPath.Text(), "c:\\other");
  EXPECT_EQ(form.state.ConfirmState, 3);
  AnswerYes();
  EXPECT_EQ(sandbox.Names("other"), Names{"z1.txt"});
  EXPECT_EQ(sandbox.Names("photos\\trip"), (Names{"Rome_1.jpg", "Rome_2.jpg", "sub/"}));
  EXPECT_FALSE(form.cmdUndoButton3.Visible());  // the trip's undo is still offered
}

TEST_F(UndoTest, FolderRenameIsUndone) {
  RenameTripWithBackup(true);
  ASSERT_EQ(sandbox.Names("photos"), Names{"Rome/"});
  ClickUndo();
  EXPECT_EQ(sandbox.Names("photos"), Names{"trip/"});
  ExpectTripRestored();
  EXPECT_EQ(engine::FolderKey(form.dir1.Path()), "c:\\photos\\trip\\");
}

// The path box holds the lowered path; the folder comes back under the name it had.
TEST_F(UndoTest, AFolderTypedWithItsCapitalsComesBackWithThem) {
  sandbox.MakeFile("photos\\MyTrip\\a.jpg", "A");
  form.Open("c:\\photos\\MyTrip");
  form.settings.DoBackup = "Yes";
  form.txtMasterName.SetText("Rome_");
  form.SetRenameFolder(true);
  RenameNow();
  ASSERT_EQ(sandbox.Names("photos"), Names{"Rome/"});
  ClickUndo();
  EXPECT_EQ(sandbox.Names("photos"), Names{"MyTrip/"});
  EXPECT_EQ(sandbox.Names("photos\\MyTrip"), Names{"a.jpg"});
  EXPECT_EQ(form.dir1.Path(), "c:\\photos\\MyTrip");  // the list shows the folder's own name
}

TEST_F(UndoTest, UndoActsOnTheRenamedFolderWhereverThePathBoxPoints) {
  RenameTripWithBackup(true);
  sandbox.MakeFile("other\\keep.txt", "K");
  form.Open("c:\\other");
  form.settings.DoBackup = "No";
  form.SetRenameFolder(false);
  form.txtMasterName.SetText("z");
  form.txtCounter.SetText("0");
  RenameNow();  // a later rename without backup leaves the undo offer standing
  ASSERT_EQ(sandbox.Names("other"), Names{"z0.txt"});
  ClickUndo();
  EXPECT_EQ(sandbox.Names("other"), Names{"z0.txt"});
  EXPECT_EQ(Content(sandbox.Host("other\\z0.txt")), "K");
  EXPECT_EQ(sandbox.Names("photos"), Names{"trip/"});
  ExpectTripRestored();
}

TEST_F(UndoTest, AnIncompleteBackupRestoresNothing) {
  RenameTripWithBackup(false);
  fs::remove(sandbox.WindowsHost("temp\\corvane\\backup\\b.jpg"));
  ClickUndo();
  EXPECT_EQ(scope.Prompts().back(), "Backup Incomplete - No Files Restored!");
  EXPECT_EQ(sandbox.Names("photos\\trip"), (Names{"Rome_1.jpg", "Rome_2.jpg", "sub/"}));
  EXPECT_TRUE(form.cmdUndoButton3.Visible());
  EXPECT_FALSE(form.state.Undo.available);
}

TEST_F(UndoTest, NamesWithATrailingDotAreUndoneWithoutTheTrash) {
  sandbox.MakeFile("docs\\a.doc", "A");
  form.Open("c:\\docs");
  form.settings.DoBackup = "Yes";
  // The replacement leaves "a.", which the folder stores as "a".
  form.UseFilteringOnly();
  form.settings.StringReplacePart_old = "doc";
  form.settings.StringReplacePart_new = "";
  RenameNow();
  ASSERT_EQ(sandbox.Names("docs"), Names{"a"});
  ClickUndo();
  EXPECT_EQ(sandbox.Names("docs"), Names{"a.doc"});
  EXPECT_FALSE(fs::exists(sandbox.TrashHost("a")));
}

TEST_F(UndoTest, AFolderThatTookTheOldNameIsNeitherMergedNorOverwritten) {
  RenameTripWithBackup(true);
  sandbox.MakeFile("photos\\trip\\a.jpg", "someone else's");
  form.Open("c:\\photos\\Rome");
  // The entries of the new folder go to the Trash before the backup comes back.
  ClickUndo();
  EXPECT_EQ(Content(sandbox.TrashHost("a.jpg")), "someone else's");
  ExpectTripRestored();
}

TEST_F(UndoTest, ASecondUndoDoesNothing) {
  RenameTripWithBackup(false);
  ClickUndo();
  sandbox.MakeFile("photos\\trip\\after.txt", "x");
  ClickUndo();
  EXPECT_EQ(sandbox.Names("photos\\trip"), (Names{"a.jpg", "after.txt", "b.jpg", "sub/"}));
}

TEST_F(UndoTest, FilesOfALaterRenameWithoutBackupGoToTheTrash) {
  RenameTripWithBackup(false);
  form.settings.DoBackup = "No";
  form.txtMasterName.SetText("Paris");
  form.txtCounter.SetText("1");
  RenameNow();
  ASSERT_EQ(sandbox.Names("photos\\trip"), (Names{"Paris1.jpg", "Paris2.jpg", "sub/"}));
  ClickUndo();
  ExpectTripRestored();
  // The backup holds these files under their first names; the later names are not its own.
  EXPECT_EQ(Content(sandbox.TrashHost("Paris1.jpg")), "A");
}

}  // namespace
}  // namespace engine_test
