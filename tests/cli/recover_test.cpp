// A renaming cut off before the command line runs: `corvane recover` answers the window's
// question, and every other command settles it first (on a terminal) or says how (on a pipe).
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/rename_journal.h"
#include "platform/files/files.h"
#include "platform/files/state_files.h"
#include "tests/app/app_sandbox.h"
#include "tests/cli/cli_run.h"

namespace cli_test {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

const Names kOld{"a.jpg", "b.jpg", "c.png"};
const Names kHalfRenamed{"b.jpg", "c.png", "n1.jpg"};
// "TRIP" stands for the folder's host path: the command line names folders as this computer does.
const char* const kQuestion =
    "The last renaming of TRIP was interrupted: 1 of 3 files were renamed. Put the old names "
    "back? [y/n] ";

class RecoverTest : public ::testing::Test {
 protected:
  // A rename of a.jpg, b.jpg, c.png to n1.jpg, n2.jpg, n3.png cut off after its first file.
  RecoverTest() {
    for (const char* name : {"n1.jpg", "b.jpg", "c.png"})
      sandbox.MakeFile(std::string("c:\\trip\\") + name, name);
    sandbox.MakeFile("c:\\corvane\\settings.ini", "[Settings]\n");
    engine::Journal journal;
    journal.folder = "c:\\trip\\";
    journal.pairs = {{"a.jpg", "n1.jpg"}, {"b.jpg", "n2.jpg"}, {"c.png", "n3.png"}};
    EXPECT_TRUE(engine::WriteJournal(journal).ok());
  }
  std::string Trip() const { return sandbox.Host("c:\\trip").string(); }
  std::string Ini() const { return sandbox.Host("c:\\corvane\\settings.ini").string(); }
  Names TripNames() const {
    Names names;
    for (const auto& entry : fs::directory_iterator(sandbox.Host("c:\\trip")))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  static bool JournalWaits() { return win::StateFileExists(engine::kJournalName); }
  std::string WithTrip(std::string text) const {
    for (std::size_t at = text.find("TRIP"); at != std::string::npos; at = text.find("TRIP", at))
      text.replace(at, 4, Trip());
    return text;
  }

  app_test::Sandbox sandbox;
};

struct AnswerCase {
  const char* name;
  std::vector<std::string> args;
  Terminal terminal;
  int code;
  Names names;
  bool journalWaits;
  std::string said;  // a part of what standard error says
};

class RecoverAnswerTest : public RecoverTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(RecoverAnswerTest, TheAnswerDecidesTheNamesAndNoAnswerChangesNothing) {
  const AnswerCase& c = GetParam();
  const CliRun run = RunCli(c.args, c.terminal);
  EXPECT_EQ(run.code, c.code) << run.err;
  EXPECT_NE(run.err.find(WithTrip(c.said)), std::string::npos) << run.err;
  EXPECT_EQ(TripNames(), c.names);
  EXPECT_EQ(JournalWaits(), c.journalWaits);
}

const Terminal kPipe{};
Terminal Typed(std::vector<std::string> lines) {
  return {.in = true, .answers = std::move(lines)};
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RecoverAnswerTest,
    ::testing::Values(
        AnswerCase{
            "Yes", {"recover", "--yes"}, kPipe, 0, kOld, false, "The old names are back in TRIP."},
        AnswerCase{"Keep",
                   {"recover", "--keep"},
                   kPipe,
                   0,
                   kHalfRenamed,
                   false,
                   "The folder is left as it is now."},
        AnswerCase{"TypedYesAfterAnUnclearAnswer",
                   {"recover"},
                   Typed({"maybe", "y"}),
                   0,
                   kOld,
                   false,
                   std::string(kQuestion) + kQuestion},
        AnswerCase{"TypedNo", {"recover"}, Typed({"n"}), 0, kHalfRenamed, false, kQuestion},
        AnswerCase{"EndOfInput",
                   {"recover"},
                   Typed({}),
                   3,
                   kHalfRenamed,
                   true,
                   "no answer: nothing changed"},
        AnswerCase{"NotAskedOnAPipe", {"recover"}, kPipe, 2, kHalfRenamed, true, "--keep"},
        AnswerCase{"BothAnswers",
                   {"recover", "--yes", "--keep"},
                   kPipe,
                   2,
                   kHalfRenamed,
                   true,
                   "exclude each other"}),
    [](const auto& info) { return std::string(info.param.name); });

// On a pipe the rename neither asks nor starts, and says how to recover; on a terminal the
// question comes first and the rename then runs on the old names.
TEST_F(RecoverTest, ARenameSettlesTheWaitingJournalFirst) {
  CliRun run = RunCli({"rename", Trip(), "--master", "T", "--yes", "--settings", Ini()});
  EXPECT_EQ(run.code, 3);
  EXPECT_NE(run.err.find(WithTrip(
                "corvane: The last renaming of TRIP was interrupted: 1 of 3 files were renamed. "
                "Run \"corvane recover --yes\" to put the old names back, or \"corvane recover "
                "--keep\" to leave the folder as it is now.")),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("Run \"corvane recover\" To Recover It!"), std::string::npos);
  EXPECT_EQ(TripNames(), kHalfRenamed);
  EXPECT_TRUE(JournalWaits());

  run = RunCli({"rename", Trip(), "--master", "T", "--settings", Ini()}, Typed({"y", "y"}));
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err.find(WithTrip(kQuestion)), 0u) << run.err;
  EXPECT_EQ(TripNames(), (Names{"T0.jpg", "T1.jpg", "T2.png"}));
  EXPECT_FALSE(JournalWaits());
}

TEST_F(RecoverTest, NothingToRecoverADamagedRecordAndALivePass) {
  {
    win::StateLock otherPass(engine::kJournalLockName);
    ASSERT_TRUE(otherPass.Held());
    const CliRun run = RunCli({"recover", "--yes"});
    EXPECT_EQ(run.code, 3);
    EXPECT_EQ(run.err, "Another Corvane Is Renaming - Try Again When It Has Finished!\n");
    EXPECT_TRUE(JournalWaits());
  }

  ASSERT_TRUE(win::WriteStateFile(engine::kJournalName, "corvane journal 1\n3:ren").ok());
  CliRun run = RunCli({"recover", "--yes"});
  EXPECT_EQ(run.code, 3);
  EXPECT_EQ(
      run.err.rfind("The record of an interrupted renaming is damaged. Nothing was changed", 0), 0u)
      << run.err;
  EXPECT_EQ(TripNames(), kHalfRenamed);
  EXPECT_TRUE(win::StateFileExists(engine::kAsideJournalName));

  run = RunCli({"recover"});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.err, "No interrupted renaming to recover.\n");
}

// The report of a recovery names the folders as this computer does, also the one the cut-off
// pass had renamed and the backup folder.
TEST_F(RecoverTest, TheReportNamesTheFoldersAsHostPaths) {
  fs::remove(sandbox.Host("c:\\trip\\c.png"));
  fs::rename(sandbox.Host("c:\\trip"), sandbox.Host("c:\\day"));
  engine::Journal journal;
  journal.folder = "c:\\trip\\";
  journal.renamedFolder = "c:\\day\\";
  journal.backup = true;
  journal.pairs = {{"a.jpg", "n1.jpg"}, {"b.jpg", "n2.jpg"}, {"c.png", "n3.png"}};
  ASSERT_TRUE(engine::WriteJournal(journal).ok());
  std::string backup;
  ASSERT_TRUE(win::ResolvePath("c:\\windows\\temp\\corvane\\backup", backup));

  const CliRun run = RunCli({"recover", "--yes"});
  EXPECT_EQ(run.code, 1) << run.err;
  EXPECT_EQ(run.err, "The old names are back in " + Trip() +
                         ", except for 1 files:\nc.png (gone)\n" + "The backup in " + backup +
                         " holds them all.\n");
  EXPECT_EQ(TripNames(), (Names{"a.jpg", "b.jpg"}));
}

// A folder out of reach (a mount that dropped) keeps its journal waiting, and the message names
// the folder as this computer does, though it cannot be resolved now.
TEST_F(RecoverTest, AFolderOutOfReachKeepsItsJournalAndIsNamedAsAHostPath) {
  win::InjectUnreachable("c:\\trip", ENOTCONN);
  const CliRun run = RunCli({"recover", "--yes"});
  win::ClearFaults();
  EXPECT_EQ(run.code, 4) << run.err;
  EXPECT_EQ(run.err, "The last renaming of " + Trip() +
                         " was interrupted, but the folder cannot be reached now (" +
                         std::strerror(ENOTCONN) +
                         "). Nothing was changed; the record waits. Connect the drive again, "
                         "then recover: restart Corvane or run \"corvane recover\".\n");
  EXPECT_TRUE(JournalWaits());
  EXPECT_EQ(TripNames(), kHalfRenamed);
  EXPECT_EQ(RunCli({"recover", "--yes"}).code, 0);
  EXPECT_EQ(TripNames(), kOld);
}

// A damaged record found by another command is reported and set aside, as at the window's start,
// and does not stop the command.
TEST_F(RecoverTest, ADamagedRecordDoesNotStopTheNextRename) {
  ASSERT_TRUE(win::WriteStateFile(engine::kJournalName, "not a journal").ok());
  const CliRun run = RunCli({"rename", Trip(), "--master", "T", "--yes", "--settings", Ini()});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err.rfind("The record of an interrupted renaming is damaged.", 0), 0u) << run.err;
  EXPECT_EQ(TripNames(), (Names{"T0.jpg", "T1.png", "T2.jpg"}));
}

}  // namespace
}  // namespace cli_test
