#include "engine/journal_recovery.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/engine.h"
#include "platform/files/files.h"
#include "platform/files/state_files.h"
#include "tests/case_name.h"
#include "tests/engine/cut_off.h"
#include "tests/engine/engine_test_fixture.h"
#include "tests/engine/version1_journal.h"

namespace engine_test {
namespace {

namespace fs = std::filesystem;
using engine::Journal;
using engine::Recovery;
using Names = std::vector<std::string>;

// The journal of a rename without backup.
Journal Plan(std::string folder, std::string renamedFolder, std::vector<engine::RenamePair> pairs) {
  Journal journal;
  journal.folder = std::move(folder);
  journal.renamedFolder = std::move(renamedFolder);
  journal.pairs = std::move(pairs);
  return journal;
}

const Names kOriginal{"f01.jpg", "f02.jpg", "f03.jpg", "f04.jpg", "f05.jpg", "f06.jpg"};

class JournalRecoveryTest : public EngineTest {
 protected:
  // Six files and a rename to n1.jpg ... n6.jpg, confirmed; the pass itself is left to the test.
  void PrepareRename(bool backup = false, bool folder = false) {
    MakeNumberedFiles("photos\\trip", 6);
    form.settings.DoBackup = backup ? "Yes" : "No";
    form.txtMasterName.SetText("n");
    form.txtCounter.SetText("1");
    form.SetRenameFolder(folder);
    Preview();
    ClickYes();
  }
  // The pass as a killed program leaves it: cut off when its `nth` file operation begins.
  void RenameKilledAt(int nth) {
    ASSERT_TRUE(RunKilledAt(nth, [this] { scope.ui.Advance(300); }));
  }
  Recovery Recover(std::vector<int> answers) {
    scope.ui.messages.clear();
    scope.ui.answers = std::move(answers);
    return engine::RecoverInterruptedPass(form.eng);
  }
  bool JournalWaits() const { return win::StateFileExists(engine::kJournalName); }
  void ExpectOriginalFiles(const std::string& folder = "photos\\trip") {
    EXPECT_EQ(sandbox.Names(folder), kOriginal);
    for (int i = 1; i <= 6; ++i)
      EXPECT_EQ(Content(sandbox.Host(folder + "\\f0" + std::to_string(i) + ".jpg")),
                "x0" + std::to_string(i));
  }
  void WriteJournal(const Journal& journal) { ASSERT_TRUE(engine::WriteJournal(journal).ok()); }
};

// The first two file operations write the journal; the third is the first rename.
TEST_F(JournalRecoveryTest, AKilledRenameOffersTheOldNamesBackAndYesRestoresThem) {
  PrepareRename();
  RenameKilledAt(2 + 4);
  EXPECT_EQ(sandbox.Names("photos\\trip"),
            (Names{"f04.jpg", "f05.jpg", "f06.jpg", "n1.jpg", "n2.jpg", "n3.jpg"}));
  ASSERT_TRUE(JournalWaits());

  EXPECT_EQ(Recover({vb::vbYes}), Recovery::Restored);
  ASSERT_EQ(scope.ui.messages.size(), 2u);
  EXPECT_EQ(scope.ui.messages[0].prompt,
            "The last renaming of c:\\photos\\trip was interrupted: 3 of 6 files were renamed. "
            "Put the old names back?");
  EXPECT_EQ(scope.ui.messages[0].style, vb::vbYesNo + vb::vbQuestion);
  EXPECT_EQ(scope.ui.messages[0].title, "Corvane Info!");
  EXPECT_EQ(scope.ui.messages[1].prompt, "The old names are back in c:\\photos\\trip.");
  ExpectOriginalFiles();
  EXPECT_FALSE(JournalWaits());
  EXPECT_EQ(Recover({}), Recovery::Nothing);
  EXPECT_TRUE(scope.ui.messages.empty());
}

TEST_F(JournalRecoveryTest, NoKeepsTheFolderAsItIsAndForgetsTheJournal) {
  PrepareRename();
  RenameKilledAt(2 + 3);
  EXPECT_EQ(Recover({vb::vbNo}), Recovery::Kept);
  EXPECT_EQ(scope.Prompts(), Names{"The last renaming of c:\\photos\\trip was interrupted: 2 of 6 "
                                   "files were renamed. Put the old names back?"});
  EXPECT_EQ(sandbox.Names("photos\\trip"),
            (Names{"f03.jpg", "f04.jpg", "f05.jpg", "f06.jpg", "n1.jpg", "n2.jpg"}));
  EXPECT_FALSE(JournalWaits());
}

// Killed before the journal is whole: nothing was renamed and nothing is asked.
TEST_F(JournalRecoveryTest, AKillWhileTheJournalIsWrittenLeavesNothingToRecover) {
  PrepareRename();
  for (int nth : {1, 2}) {
    RenameKilledAt(nth);
    EXPECT_EQ(Recover({}), Recovery::Nothing) << nth;
    ExpectOriginalFiles();
  }
}

// Killed while the report of a pass with a folder rename is shown: every file and the folder
// carry their new names, and Yes gives them all back.
TEST_F(JournalRecoveryTest, TheFolderNameComesBackAfterTheFiles) {
  PrepareRename(false, true);
  scope.ui.onMessage = [](const vb::RecordingUi::Message&) { KillSelf(); };
  RenameKilledAt(0);
  scope.ui.onMessage = nullptr;
  EXPECT_FALSE(fs::exists(sandbox.Host("photos\\trip")));
  EXPECT_EQ(sandbox.Names("photos\\n").size(), 6u);
  EXPECT_EQ(Recover({vb::vbYes}), Recovery::Restored);
  EXPECT_EQ(scope.Prompts().at(0),
            "The last renaming of c:\\photos\\trip was interrupted: 6 of 6 files were renamed. "
            "Put the old names back?");
  ExpectOriginalFiles();
  EXPECT_FALSE(fs::exists(sandbox.Host("photos\\n")));
}

// The restore runs backwards: a name that a later file took is free again when the earlier
// file needs it back.
TEST_F(JournalRecoveryTest, NamesPassedOnWithinThePassComeBackInOrder) {
  sandbox.MakeFile("photos\\c", "was b");
  sandbox.MakeFile("photos\\b", "was a");
  WriteJournal(Plan("c:\\photos\\", "", {{"b", "c"}, {"a", "b"}}));
  EXPECT_EQ(Recover({vb::vbYes}), Recovery::Restored);
  EXPECT_EQ(scope.Prompts().at(0),
            "The last renaming of c:\\photos was interrupted: 2 of 2 files were renamed. Put the "
            "old names back?");
  EXPECT_EQ(Content(sandbox.Host("photos\\a")), "was a");
  EXPECT_EQ(Content(sandbox.Host("photos\\b")), "was b");
  EXPECT_FALSE(fs::exists(sandbox.Host("photos\\c")));
}

// A journal left by an older Corvane, in the first format, is recovered as it always was.
TEST_F(JournalRecoveryTest, AJournalOfTheFirstFormatIsStillRecovered) {
  sandbox.MakeFile("photos\\c", "was b");
  sandbox.MakeFile("photos\\b", "was a");
  ASSERT_TRUE(win::WriteStateFile(engine::kJournalName,
                                  Version1Journal("c:\\photos\\", {{"b", "c"}, {"a", "b"}}))
                  .ok());
  EXPECT_EQ(Recover({vb::vbYes}), Recovery::Restored);
  EXPECT_EQ(Content(sandbox.Host("photos\\a")), "was a");
  EXPECT_EQ(Content(sandbox.Host("photos\\b")), "was b");
  EXPECT_FALSE(JournalWaits());
}

// A swap that went all the way round holds the names it began with, as one not begun does; the
// parked file tells them apart. Both are put right; neither is swapped by the recovery.
TEST_F(JournalRecoveryTest, ASwapDoneOrNotBegunIsToldApartByItsParkedFile) {
  for (const bool done : {false, true}) {
    SCOPED_TRACE(done ? "done" : "not begun");
    sandbox.MakeFile("photos\\a", done ? "was b" : "was a");
    sandbox.MakeFile("photos\\b", done ? "was a" : "was b");
    // The parked file, as the journal knew it: the one that began as a.
    win::EntryId parked;
    ASSERT_TRUE(win::GetEntryId(done ? "c:\\photos\\b" : "c:\\photos\\a", parked));
    WriteJournal(
        Plan("c:\\photos\\", "",
             {{"a", ".corvane-swap-1", true, parked}, {"b", "a"}, {".corvane-swap-1", "b"}}));
    EXPECT_EQ(Recover({vb::vbYes}), Recovery::Restored);
    EXPECT_EQ(scope.Prompts().at(0),
              std::string("The last renaming of c:\\photos was interrupted: ") +
                  (done ? "2" : "0") + " of 2 files were renamed. Put the old names back?");
    EXPECT_EQ(Content(sandbox.Host("photos\\a")), "was a");
    EXPECT_EQ(Content(sandbox.Host("photos\\b")), "was b");
    EXPECT_EQ(sandbox.Names("photos"), (Names{"a", "b"}));
  }
}

// An old name that another program took meanwhile (here in other letters, which a Windows name
// matches) is never replaced: the file keeps its new name and the report names it; a file under
// neither name is reported as gone. With both names present the disk cannot tell a cut-off pass
// from a rename that failed on an existing name, so that pair is left as it is.
TEST_F(JournalRecoveryTest, WhatCannotBePutBackIsReportedNotReplaced) {
  sandbox.MakeFile("photos\\n1.jpg", "one");
  sandbox.MakeFile("photos\\F01.JPG", "intruder");
  sandbox.MakeFile("photos\\n2.jpg", "two");
  WriteJournal(Plan("c:\\photos\\", "",
                    {{"f01.jpg", "n1.jpg"}, {"f02.jpg", "n2.jpg"}, {"f03.jpg", "n3.jpg"}}));
  EXPECT_EQ(Recover({vb::vbYes}), Recovery::Partly);
  EXPECT_EQ(scope.Prompts().at(0),
            "The last renaming of c:\\photos was interrupted: 2 of 3 files were renamed. Put the "
            "old names back?");
  EXPECT_EQ(scope.Prompts().at(1),
            "The old names are back in c:\\photos, except for 2 files:\nn1.jpg (could not become "
            "f01.jpg)\nf03.jpg (gone)");
  EXPECT_EQ(Content(sandbox.Host("photos\\F01.JPG")), "intruder");
  EXPECT_EQ(Content(sandbox.Host("photos\\n1.jpg")), "one");
  EXPECT_EQ(Content(sandbox.Host("photos\\f02.jpg")), "two");
}

TEST_F(JournalRecoveryTest, ADamagedJournalIsSetAsideAndTouchesNothing) {
  sandbox.MakeFile("photos\\n1.jpg", "one");
  std::string bytes = engine::EncodeJournal(Plan("c:\\photos\\", "", {{"f01.jpg", "n1.jpg"}}));
  ASSERT_TRUE(win::WriteStateFile(engine::kJournalName, bytes.substr(0, bytes.size() - 3)).ok());
  EXPECT_EQ(Recover({vb::vbYes}), Recovery::Damaged);
  ASSERT_EQ(scope.Prompts().size(), 1u);
  EXPECT_EQ(scope.Prompts()[0].rfind("The record of an interrupted renaming is damaged. Nothing "
                                     "was changed; it is kept as ",
                                     0),
            0u);
  EXPECT_EQ(sandbox.Names("photos"), Names{"n1.jpg"});
  EXPECT_FALSE(JournalWaits());
  EXPECT_TRUE(win::StateFileExists(engine::kAsideJournalName));
}

// Each journal set aside keeps its own record: a later one never takes the place of an earlier
// one, which may be the only account of a folder left half renamed.
TEST_F(JournalRecoveryTest, AJournalSetAsideKeepsTheOnesSetAsideBefore) {
  const std::string first = engine::EncodeJournal(Plan("c:\\gone\\", "", {{"a", "b"}}));
  const std::string second = engine::EncodeJournal(Plan("c:\\gone2\\", "", {{"c", "d"}}));
  const std::string third = engine::EncodeJournal(Plan("c:\\gone3\\", "", {{"e", "f"}}));
  for (const std::string* bytes : {&first, &second, &third}) {
    ASSERT_TRUE(win::WriteStateFile(engine::kJournalName, *bytes).ok());
    EXPECT_EQ(Recover({vb::vbYes}), Recovery::FolderGone);
  }
  const std::vector<std::pair<std::string, const std::string*>> kept = {
      {"journal.unrecovered", &first},
      {"journal.unrecovered.2", &second},
      {"journal.unrecovered.3", &third}};
  for (const auto& [name, bytes] : kept) {
    std::string read;
    ASSERT_TRUE(win::ReadStateFile(name, read)) << name;
    EXPECT_EQ(read, *bytes) << name;
  }
  // The message of the last one names its own record.
  ASSERT_EQ(scope.Prompts().size(), 1u);
  EXPECT_NE(scope.Prompts()[0].find(win::StateFolder() + "/journal.unrecovered.3."),
            std::string::npos)
      << scope.Prompts()[0];
  EXPECT_FALSE(JournalWaits());
}

TEST_F(JournalRecoveryTest, AVanishedFolderIsReportedAndNothingIsTouched) {
  sandbox.MakeFile("photos\\n1.jpg", "one");
  WriteJournal(Plan("c:\\gone\\", "c:\\gone2\\", {{"a", "b"}}));
  EXPECT_EQ(Recover({vb::vbYes}), Recovery::FolderGone);
  EXPECT_EQ(scope.Prompts(), Names{"The last renaming of c:\\gone was interrupted, but the "
                                   "folder is no longer there. Nothing was changed; the record "
                                   "is kept as " +
                                   win::StateFolder() + "/journal.unrecovered."});
  EXPECT_EQ(sandbox.Names("photos"), Names{"n1.jpg"});
  EXPECT_FALSE(JournalWaits());
}

// A folder that cannot be reached now (a dropped mount, an unplugged card, an offline server) is
// not gone: its journal waits where it is and still stops the next pass, and once the folder is
// back the recovery asks its question. A folder that is really gone is set aside as before.
struct OutOfReachCase {
  const char* name;
  int sysErrno;
  bool waits;
};

class OutOfReachTest : public JournalRecoveryTest,
                       public ::testing::WithParamInterface<OutOfReachCase> {};

TEST_P(OutOfReachTest, AJournalWaitsForAFolderOutOfReach) {
  const OutOfReachCase& c = GetParam();
  PrepareRename();
  RenameKilledAt(2 + 3);
  ASSERT_TRUE(JournalWaits());
  win::InjectUnreachable("c:\\photos", c.sysErrno);
  const Recovery result = Recover({vb::vbYes});
  const Names prompts = scope.Prompts();
  win::ClearFaults();
  if (!c.waits) {
    EXPECT_EQ(result, Recovery::FolderGone);
    EXPECT_FALSE(JournalWaits());
    return;
  }
  EXPECT_EQ(result, Recovery::Unreachable);
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0],
            "The last renaming of c:\\photos\\trip was interrupted, but the folder "
            "cannot be reached now (" +
                std::string(std::strerror(c.sysErrno)) +
                "). Nothing was changed; the record waits. Connect the drive again, "
                "then recover: restart Corvane or run \"corvane recover\".");
  EXPECT_TRUE(JournalWaits());
  EXPECT_FALSE(win::StateFileExists("journal.unrecovered"));
  EXPECT_EQ(Recover({vb::vbYes}), Recovery::Restored);
  ExpectOriginalFiles();
  EXPECT_FALSE(JournalWaits());
}

const OutOfReachCase kOutOfReachCases[] = {
    {"NotConnected", ENOTCONN, true},
    {"InputOutputError", EIO, true},
    {"NoDevice", ENODEV, true},
    {"Gone", ENOENT, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, OutOfReachTest, ::testing::ValuesIn(kOutOfReachCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The undo's journal waits the same way for a folder out of reach.
TEST_F(JournalRecoveryTest, AnUndoJournalWaitsForAFolderOutOfReach) {
  MakeNumberedFiles("photos\\trip", 2);
  Journal journal = Plan("c:\\photos\\trip\\", "", {});
  journal.kind = Journal::Kind::Undo;
  journal.backup = true;
  WriteJournal(journal);
  win::InjectUnreachable("c:\\photos", ENOTCONN);
  EXPECT_EQ(Recover({vb::vbNo}), Recovery::Unreachable);
  win::ClearFaults();
  ASSERT_EQ(scope.Prompts().size(), 1u);
  EXPECT_EQ(scope.Prompts()[0].rfind("The last undo of c:\\photos\\trip was interrupted, but the "
                                     "folder cannot be reached now (",
                                     0),
            0u)
      << scope.Prompts()[0];
  EXPECT_TRUE(JournalWaits());
}

// While an older journal waits, neither a rename nor an undo starts, and the message says how to
// recover; the recovery then frees the way.
TEST_F(JournalRecoveryTest, AWaitingJournalStopsTheNextRenameAndUndo) {
  MakeNumberedFiles("photos", 6);
  form.settings.DoBackup = "Yes";
  form.txtMasterName.SetText("n");
  RenameNow();
  ASSERT_FALSE(form.cmdUndoButton3.Visible());
  WriteJournal(Plan("c:\\photos\\", "", {}));
  const std::string waits =
      "An Interrupted Renaming Waits - Restart Corvane Or Run \"corvane recover\" To Recover It!";
  scope.ui.messages.clear();
  ClickUndo();
  EXPECT_EQ(scope.Prompts(), Names{waits});
  form.txtMasterName.SetText("m");
  scope.ui.messages.clear();
  Preview();
  EXPECT_EQ(scope.Prompts(), Names{waits});
  EXPECT_FALSE(form.frmConfirm.Visible());
  EXPECT_EQ(sandbox.Names("photos").front().front(), 'n');

  EXPECT_EQ(Recover({vb::vbYes}), Recovery::Restored);
  scope.ui.messages.clear();
  RenameNow();
  EXPECT_EQ(scope.Prompts(), Names{"Files Renamed!"});
  EXPECT_EQ(sandbox.Names("photos").front().front(), 'm');
}

// A journal whose lock another process holds belongs to a live pass: start-up leaves it alone
// and a rename of this process waits its turn.
TEST_F(JournalRecoveryTest, TheLiveJournalOfAnotherProcessIsLeftAlone) {
  MakeNumberedFiles("photos", 2);
  WriteJournal(Plan("c:\\photos\\", "", {{"f01.jpg", "x"}}));
  {
    win::StateLock other(engine::kJournalLockName);
    ASSERT_TRUE(other.Held());
    EXPECT_EQ(Recover({vb::vbYes}), Recovery::Busy);
    EXPECT_TRUE(scope.ui.messages.empty());
    EXPECT_TRUE(JournalWaits());
    form.txtMasterName.SetText("n");
    Preview();
    EXPECT_EQ(scope.Prompts(),
              Names{"Another Corvane Is Renaming - Try Again When It Has Finished!"});
  }
  EXPECT_EQ(Recover({vb::vbNo}), Recovery::Kept);
}

// The journal holds the whole plan before the first rename and is gone once the report is shown.
TEST_F(JournalRecoveryTest, ThePassJournalsItsPlanFirstAndRemovesItAtTheEnd) {
  PrepareRename(true, true);
  Journal seen;
  engine::JournalFound found = engine::JournalFound::None;
  bool seenAtReport = false;
  scope.ui.onMessage = [&](const vb::RecordingUi::Message&) { seenAtReport = JournalWaits(); };
  // Reads the journal as each file operation begins, until it is there: the backup's operations
  // come first, and the journal must be whole before the first rename begins.
  std::function<void()> probe = [&] {
    found = engine::ReadJournal(seen);
    if (found == engine::JournalFound::None) win::InjectAction(1, probe);
  };
  win::InjectAction(1, probe);
  scope.ui.Advance(300);
  win::ClearFaults();
  ASSERT_EQ(found, engine::JournalFound::Whole);
  EXPECT_EQ(seen.kind, Journal::Kind::Rename);
  EXPECT_EQ(seen.folder, "c:\\photos\\trip\\");
  EXPECT_EQ(seen.renamedFolder, "c:\\photos\\n\\");
  EXPECT_TRUE(seen.backup);
  EXPECT_EQ(seen.backupEntries.size(), 6u);
  ASSERT_EQ(seen.pairs.size(), 6u);
  EXPECT_EQ(seen.pairs[0].from, "f01.jpg");
  EXPECT_EQ(seen.pairs[5].to, "n6.jpg");
  EXPECT_TRUE(seenAtReport);
  EXPECT_FALSE(JournalWaits());
  EXPECT_EQ(sandbox.Names("photos\\n").size(), 6u);
}

TEST_F(JournalRecoveryTest, AJournalThatCannotBeWrittenStopsThePass) {
  // The journal's folder refused, then the disk full half way through the journal.
  for (const auto& [nth, error] :
       {std::pair{1, win::FileError::AccessDenied}, std::pair{2, win::FileError::DiskFull}}) {
    PrepareRename();
    win::InjectFault(nth, error);
    scope.ui.messages.clear();
    scope.ui.Advance(300);
    EXPECT_EQ(scope.Prompts(), Names{"Journal Not Written - No Files Renamed!"});
    ExpectOriginalFiles();
    EXPECT_FALSE(JournalWaits());
    EXPECT_FALSE(fs::exists(fs::path(win::StateFolder()) / "journal.new"));
  }
}

// An undo cut off half way is finished from the backup at the next start.
TEST_F(JournalRecoveryTest, AKilledUndoIsFinishedFromTheBackup) {
  PrepareRename(true, true);
  scope.ui.Advance(300);
  ASSERT_FALSE(form.cmdUndoButton3.Visible());
  sandbox.MakeFile("photos\\n\\added.txt", "added later");
  // Journal (2 operations), then the clearing of the renamed folder: killed after four deletes.
  ASSERT_TRUE(RunKilledAt(2 + 4, [this] { ClickUndo(); }));
  ASSERT_TRUE(JournalWaits());
  EXPECT_EQ(Recover({vb::vbYes}), Recovery::Restored);
  EXPECT_EQ(scope.Prompts(),
            (Names{"The last undo of c:\\photos\\trip was interrupted. Finish restoring it from "
                   "the backup?",
                   "c:\\photos\\trip is restored from the backup."}));
  ExpectOriginalFiles();
  EXPECT_FALSE(fs::exists(sandbox.Host("photos\\n")));
  EXPECT_FALSE(JournalWaits());
}

// The undo writes its copies in place. One cut off with the program is under its own name: cut
// off among its bytes it is short, cut off just before its write time it has the backup's size
// and the time of the cut. Neither is taken for the backup's copy: it goes to the Trash and the
// backup's copy comes back whole.
struct CutOffCopy {
  const char* name;
  std::size_t bytes;  // of the three the file holds
};

class CutOffCopyTest : public JournalRecoveryTest,
                       public ::testing::WithParamInterface<CutOffCopy> {};

TEST_P(CutOffCopyTest, ACopyCutOffByAKilledUndoIsNeverTakenForGood) {
  PrepareRename(true, true);
  scope.ui.Advance(300);
  ASSERT_FALSE(form.cmdUndoButton3.Visible());
  const fs::path trip = sandbox.Host("photos\\trip");
  const auto copies = [&] {
    std::error_code absent;
    auto it = fs::directory_iterator(trip, absent);
    return absent ? 0 : std::distance(it, fs::directory_iterator());
  };
  // Killed as the fourth copy begins: three are back, the rest are not.
  std::function<void()> probe = [&] {
    if (copies() == 3) KillSelf();
    win::InjectAction(1, probe);
  };
  ASSERT_TRUE(RunKilledAt(0, [&] {
    win::InjectAction(1, probe);
    ClickUndo();
  }));
  std::string cut;
  for (const std::string& name : kOriginal)
    if (cut.empty() && !fs::exists(trip / name)) cut = name;
  ASSERT_FALSE(cut.empty());
  const std::string left = ("x" + cut.substr(1, 2)).substr(0, GetParam().bytes);
  std::ofstream(trip / cut, std::ios::binary) << left;
  const fs::path backedUp = sandbox.WindowsHost("temp\\corvane\\backup\\" + cut);
  fs::last_write_time(trip / cut, fs::last_write_time(backedUp) + std::chrono::seconds(5));

  EXPECT_EQ(Recover({vb::vbYes}), Recovery::Restored);
  ExpectOriginalFiles();
  EXPECT_EQ(Content(sandbox.TrashHost(cut)), left);
  EXPECT_FALSE(JournalWaits());
}

INSTANTIATE_TEST_SUITE_P(Cuts, CutOffCopyTest,
                         ::testing::Values(CutOffCopy{"among_its_bytes", 1},
                                           CutOffCopy{"before_its_write_time", 3}),
                         corvane_test::CaseName());

}  // namespace
}  // namespace engine_test
