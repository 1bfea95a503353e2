// A rename, its backup and an undo killed with SIGKILL at points spread over them, then the
// recovery that the next start offers: Yes gives every file its old name back, No leaves each
// file under its old or its new name.
#include <string>
#include <vector>

#include "platform/controls/ui_services.h"
#include "platform/files/files.h"
#include "tests/engine/cut_off.h"
#include "tests/faults/fault_matrix.h"

namespace faults {
namespace {

using engine::Recovery;

// The file operations of a pass without backup: the journal's, then one rename per file, then the
// folder rename.
constexpr int kFolderRenameOp = kJournalOps + FaultMatrix::kFiles + 1;

struct KillPoint {
  std::string label;
  int nth;     // the file operation the kill falls on; 0 for the report
  int answer;  // vbYes or vbNo
};

// Twenty points spread over the pass, each answered Yes, and three of them answered No: before
// the journal, during its write, at files 1 (just after the journal) to 2,000, during the folder
// rename and during the report.
std::vector<KillPoint> RenamePoints() {
  std::vector<KillPoint> points = {{"before the journal", 1, vb::vbYes},
                                   {"during the journal's write", 2, vb::vbYes}};
  for (int j = 0; j < 16; ++j) {
    const int file = 1 + (FaultMatrix::kFiles - 1) * j / 15;
    points.push_back({"at file " + std::to_string(file), kJournalOps + file, vb::vbYes});
  }
  points.push_back({"during the folder rename", kFolderRenameOp, vb::vbYes});
  points.push_back({"during the report", 0, vb::vbYes});
  points.push_back({"at file 1000, answered No", kJournalOps + 1000, vb::vbNo});
  points.push_back({"during the folder rename, answered No", kFolderRenameOp, vb::vbNo});
  points.push_back({"during the report, answered No", 0, vb::vbNo});
  return points;
}

// Where the files are after the recovery: in the old folder after Yes, or wherever the pass
// left the folder after No.
fs::path Holder(const fs::path& trip, const fs::path& rome) {
  return fs::exists(trip) ? trip : rome;
}

TEST_F(FaultMatrix, KilledRenamesLoseNothing) {
  // The arithmetic of the kill points holds only while the pass makes exactly these operations.
  Prepare(false, true);
  const int64_t before = win::FileOperationCount();
  RunPassHere();
  ASSERT_EQ(win::FileOperationCount() - before, kFolderRenameOp);

  for (const KillPoint& point : RenamePoints()) {
    SCOPED_TRACE(point.label);
    Prepare(false, true);
    RunPassKilledAt(point.nth);
    const Recovery expected = point.nth <= kJournalOps && point.nth > 0 ? Recovery::Nothing
                              : point.answer == vb::vbYes               ? Recovery::Restored
                                                                        : Recovery::Kept;
    EXPECT_EQ(Recover(point.answer), expected);
    const bool yes = point.answer == vb::vbYes;
    if (yes) {
      EXPECT_FALSE(fs::exists(Rome()));
    }
    ExpectNothingLost(point.label, Holder(Trip(), Rome()), Originals(!yes));
  }
}

// The backup is copied before the journal is written: a kill during the copy leaves the folder
// untouched and nothing to recover; a kill after it is recovered as any other.
TEST_F(FaultMatrix, KilledBackupsAndBackedUpRenamesLoseNothing) {
  Prepare(true, false);
  const int backupOps = RunPassCountingBackupOps();
  ASSERT_GT(backupOps, kFiles);

  const KillPoint points[] = {
      {"backup: at its start", 1, vb::vbYes},
      {"backup: a quarter in", backupOps / 4, vb::vbYes},
      {"backup: half way", backupOps / 2, vb::vbYes},
      {"backup: three quarters in", backupOps * 3 / 4, vb::vbYes},
      {"backup: at its last copy", backupOps, vb::vbYes},
      {"backed-up rename: after the journal", backupOps + kJournalOps + 1, vb::vbYes},
      {"backed-up rename: at file 1000", backupOps + kJournalOps + 1000, vb::vbYes},
      {"backed-up rename: during the report", 0, vb::vbYes},
  };
  for (const KillPoint& point : points) {
    SCOPED_TRACE(point.label);
    Prepare(true, false);
    RunPassKilledAt(point.nth);
    const bool inBackup = point.nth > 0 && point.nth <= backupOps + kJournalOps;
    EXPECT_EQ(Recover(point.answer), inBackup ? Recovery::Nothing : Recovery::Restored);
    ExpectNothingLost(point.label, Trip(), Originals(false));
  }
}

// An undo writes its own journal; one cut off anywhere is finished from the backup.
TEST_F(FaultMatrix, KilledUndosAreFinishedFromTheBackup) {
  const auto renamedWithBackup = [this] {
    Prepare(true, true);
    RunPassHere();
    ASSERT_FALSE(rig->form.cmdUndoButton3.Visible());
  };
  renamedWithBackup();
  const int64_t before = win::FileOperationCount();
  rig->ClickUndo();
  const int undoOps = static_cast<int>(win::FileOperationCount() - before);
  ASSERT_GT(undoOps, 2 * kFiles);

  const KillPoint points[] = {
      {"undo: before its journal", 1, vb::vbYes},
      {"undo: during its journal's write", 2, vb::vbYes},
      {"undo: at its first change", kJournalOps + 1, vb::vbYes},
      {"undo: clearing the folder, a quarter in", kJournalOps + kFiles / 4, vb::vbYes},
      {"undo: clearing the folder, half way", kJournalOps + kFiles / 2, vb::vbYes},
      {"undo: clearing the last file", kJournalOps + kFiles, vb::vbYes},
      {"undo: between clearing and copying", kJournalOps + kFiles + 2, vb::vbYes},
      {"undo: copying back, half way", undoOps - kFiles / 2, vb::vbYes},
      {"undo: copying back, nearly done", undoOps - 10, vb::vbYes},
      {"undo: at its last operation", undoOps, vb::vbYes},
  };
  for (const KillPoint& point : points) {
    SCOPED_TRACE(point.label);
    renamedWithBackup();
    ASSERT_TRUE(engine_test::RunKilledAt(point.nth, [this] { rig->ClickUndo(); }));
    const Recovery result = Recover(point.answer);
    if (point.nth <= kJournalOps) {
      // Nothing was touched yet: the folder still carries the new names.
      EXPECT_EQ(result, Recovery::Nothing);
      ExpectNothingLost(point.label, Rome(), Originals(true));
      continue;
    }
    EXPECT_EQ(result, Recovery::Restored);
    EXPECT_FALSE(fs::exists(Rome()));
    ExpectNothingLost(point.label, Trip(), Originals(false));
  }
}

}  // namespace
}  // namespace faults
