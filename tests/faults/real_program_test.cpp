// The real program's command line renaming the generated folder, killed with SIGKILL exactly as
// it enters a system call of its pass (traced, so that every point is the same on every run),
// then `corvane recover` run as the user would run it: --yes gives every file its old name back,
// --keep leaves each file under its old or its new name.
#include <unistd.h>

#include <fstream>

#include "platform/files/state_files.h"
#include "tests/faults/fault_matrix.h"
#include "tests/faults/other_program.h"
#include "tests/faults/small_disk.h"
#include "tests/faults/traced_program.h"

namespace faults {
namespace {

// The user the program runs as where the test runs as root: nobody.
constexpr int kUser = 65534;

std::string Drives(const fs::path& root) {
  return "c:=" + (root / "c").string() + ";c:\\windows=" + (root / "win").string();
}

void GiveTo(const fs::path& path, int uid) {
  ASSERT_EQ(lchown(path.c_str(), static_cast<uid_t>(uid), static_cast<gid_t>(uid)), 0) << path;
}

void GiveTreeTo(const fs::path& root, int uid) {
  GiveTo(root, uid);
  for (const auto& entry : fs::recursive_directory_iterator(root)) GiveTo(entry.path(), uid);
}

struct KillPoint {
  std::string label;
  Call call;
  int nth;
  bool folderRename;
  bool yes;     // recover --yes, else --keep
  int renamed;  // files the question says were renamed; -1 when no journal is in place
};

std::vector<KillPoint> Points() {
  constexpr int n = FaultMatrix::kFiles;
  std::vector<KillPoint> points = {
      {"flushing the journal", Call::Fsync, 1, false, true, -1},
      {"putting the journal in place", Call::Rename, 1, false, true, -1},
      {"flushing the journal's folder", Call::Fsync, 2, false, true, 0},
  };
  for (const int file : {1, n / 4, n / 2, 3 * n / 4, n})
    points.push_back(
        {"at file " + std::to_string(file), Call::RenameNoReplace, file, false, true, file - 1});
  points.push_back({"flushing the folder", Call::Fsync, 3, true, true, n});
  points.push_back({"during the folder rename", Call::RenameNoReplace, n + 1, true, true, n});
  points.push_back({"during the report", Call::Unlink, 1, true, true, n});
  points.push_back({"at file 1000, kept", Call::RenameNoReplace, n / 2, false, false, n / 2 - 1});
  points.push_back({"during the report, kept", Call::Unlink, 1, true, false, n});
  return points;
}

TEST_F(FaultMatrix, TheRealProgramKilledAndRecoveredLosesNothing) {
  for (const KillPoint& point : Points()) {
    SCOPED_TRACE(point.label);
    Prepare(false, point.folderRename);
    const fs::path settings = rig->sandbox.Host("settings.ini");
    std::ofstream(settings) << "[Settings]\n";
    const std::string drives = Drives(rig->sandbox.Root());
    std::vector<std::string> rename = {"rename", Trip().string(), "--master",
                                       "Rome_",  "--counter",     "1",
                                       "--yes",  "--settings",    settings.string()};
    if (point.folderRename) rename.push_back("--rename-folder");

    const ProgramRun pass = RunProgramKilledAt(rename, drives, point.call, point.nth);
    if (!pass.why.empty()) GTEST_SKIP() << "the program cannot be traced here: " << pass.why;
    ASSERT_TRUE(pass.killed) << pass.code << " " << pass.err;

    if (point.renamed >= 0) {
      // Any other command says what waits and how to recover it, and changes nothing.
      const ProgramRun look = RunProgram(
          {"preview", Trip().string(), "--master", "x", "--settings", settings.string()}, drives);
      EXPECT_NE(
          look.err.find(": " + std::to_string(point.renamed) + " of " + std::to_string(kFiles) +
                        " files were renamed. Run \"corvane recover"),
          std::string::npos)
          << look.err;
    }
    const ProgramRun recover = RunProgram({"recover", point.yes ? "--yes" : "--keep"}, drives);
    EXPECT_EQ(recover.code, 0) << recover.err;
    if (point.renamed < 0) {
      EXPECT_EQ(recover.err, "No interrupted renaming to recover.\n");
    } else if (point.yes) {
      EXPECT_EQ(recover.err, "The old names are back in " + Trip().string() + ".\n");
    }
    const fs::path holder = fs::exists(Trip()) ? Trip() : Rome();
    if (point.yes) {
      EXPECT_FALSE(fs::exists(Rome()));
    }
    ExpectNothingLost(point.label, holder, Originals(!point.yes));
  }
}

// The backup copy of a backed-up rename and a later `corvane undo`, each killed at points spread
// over it: a kill during the copy leaves the folder untouched with nothing to recover; a cut-off
// undo is finished from the backup by `corvane recover --yes`.
TEST_F(FaultMatrix, TheRealProgramsBackupAndUndoKilledLoseNothing) {
  constexpr int n = kFiles;
  struct Point {
    std::string label;
    bool undo;  // the kill falls on the undo, after a whole backed-up rename
    Call call;
    int nth;
    bool journal;  // a journal is in place when the kill falls
  };
  std::vector<Point> points;
  for (const int file : {1, n / 4, n / 2, 3 * n / 4, n})
    points.push_back(
        {"backup: copying file " + std::to_string(file), false, Call::CopyRange, file, false});
  points.push_back({"backup: putting the copy in place", false, Call::RenameNoReplace, 1, false});
  points.push_back(
      {"backed-up rename: at file 1000", false, Call::RenameNoReplace, 1 + n / 2, true});
  points.push_back({"backed-up rename: writing the undo record", false, Call::Rename, 2, true});
  points.push_back({"undo: flushing its journal", true, Call::Fsync, 1, false});
  for (const int file : {1, n / 2, n})
    points.push_back(
        {"undo: clearing file " + std::to_string(file), true, Call::Unlink, file, true});
  for (const int file : {1, n / 2, n})
    points.push_back(
        {"undo: copying back file " + std::to_string(file), true, Call::CopyRange, file, true});
  points.push_back({"undo: removing the undo record", true, Call::Unlink, n + 1, true});
  points.push_back({"undo: during the report", true, Call::Unlink, n + 2, true});

  for (const Point& point : points) {
    SCOPED_TRACE(point.label);
    Prepare(true, true);
    const fs::path settings = rig->sandbox.Host("settings.ini");
    std::ofstream(settings) << "[Settings]\n";
    const std::string drives = Drives(rig->sandbox.Root());
    const std::vector<std::string> rename = {
        "rename", Trip().string(), "--master",   "Rome_",           "--counter",      "1",
        "--yes",  "--backup",      "--settings", settings.string(), "--rename-folder"};
    const std::vector<std::string> undo = {"undo"};
    if (point.undo) {
      const ProgramRun renamed = RunProgram(rename, drives);
      ASSERT_EQ(renamed.code, 0) << renamed.err;
    }
    const ProgramRun pass =
        RunProgramKilledAt(point.undo ? undo : rename, drives, point.call, point.nth);
    if (!pass.why.empty()) GTEST_SKIP() << "the program cannot be traced here: " << pass.why;
    ASSERT_TRUE(pass.killed) << pass.code << " " << pass.err;

    const ProgramRun recover = RunProgram({"recover", "--yes"}, drives);
    EXPECT_EQ(recover.code, 0) << recover.err;
    if (!point.journal) {
      EXPECT_EQ(recover.err, "No interrupted renaming to recover.\n");
      // Untouched: the folder as the pass found it.
      const fs::path holder = point.undo ? Rome() : Trip();
      ExpectNothingLost(point.label, holder, Originals(point.undo));
      continue;
    }
    EXPECT_EQ(recover.err, point.undo ? Trip().string() + " is restored from the backup.\n"
                                      : "The old names are back in " + Trip().string() + ".\n");
    EXPECT_FALSE(fs::exists(Rome()));
    ExpectNothingLost(point.label, Trip(), Originals(false));
  }
}

// Another program adds, removes or renames a file of the folder while the real program waits at
// its 600th rename, and the program is killed at its 1200th: `corvane recover --yes` gives every
// file of the pass its old name back, names the one it cannot find, and leaves the other
// program's work as that program made it.
TEST_F(FaultMatrix, TheRealProgramWithAnotherProgramAtWork) {
  for (const OtherProgram& c : kOtherPrograms) {
    SCOPED_TRACE(c.label);
    Prepare(false, false);
    const fs::path settings = rig->sandbox.Host("settings.ini");
    std::ofstream(settings) << "[Settings]\n";
    const std::string drives = Drives(rig->sandbox.Root());
    // A file that the pass has not reached when the other program acts.
    const std::string touched = listOrder.at(610);
    const fs::path folder = Trip();
    const auto act = [&] { ActAsOther(c.act, folder, touched); };
    const ProgramRun pass =
        RunProgramKilledAt({"rename", Trip().string(), "--master", "Rome_", "--counter", "1",
                            "--yes", "--settings", settings.string()},
                           drives, Call::RenameNoReplace, 1200, 600, act);
    if (!pass.why.empty()) GTEST_SKIP() << "the program cannot be traced here: " << pass.why;
    ASSERT_TRUE(pass.killed) << pass.code << " " << pass.err;

    const ProgramRun recover = RunProgram({"recover", "--yes"}, drives);
    if (c.act == OtherAct::Add) {
      EXPECT_EQ(recover.code, 0) << recover.err;
    } else {
      EXPECT_EQ(recover.code, 1) << recover.err;
      EXPECT_NE(recover.err.find(touched + " (gone)"), std::string::npos) << recover.err;
    }
    ExpectNothingLost(c.label, Trip(),
                      WantedAfterOther(c.act, Originals(false), ContentOf(touched)));
  }
}

// A real disk too small for the journal or for the backup, under the real program: the rename
// does not start and says why. A journal left by a killed pass and then damaged (cut short, or one
// byte changed): `corvane recover` says so, sets it aside and touches nothing.
TEST_F(FaultMatrix, TheRealProgramMeetsAFullDiskAndADamagedJournal) {
  const auto renameArgs = [this](bool backup) {
    std::vector<std::string> args = {
        "rename", Trip().string(), "--master",
        "Rome_",  "--counter",     "1",
        "--yes",  "--settings",    rig->sandbox.Host("settings.ini").string()};
    if (backup) args.push_back("--backup");
    return args;
  };
  const struct {
    const char* label;
    bool backup;
    const char* report;
  } full[] = {
      {"a small disk under the journal", false, "Journal Not Written - No Files Renamed!"},
      {"a small disk under the backup", true, "Backup Failed - No Files Renamed!"},
  };
  for (const auto& c : full) {
    SCOPED_TRACE(c.label);
    Prepare(false, false);
    std::ofstream(rig->sandbox.Host("settings.ini")) << "[Settings]\n";
    const SmallDisk disk(c.backup ? rig->sandbox.WindowsHost("") : fs::path(win::StateFolder()),
                         c.backup ? "1m" : "64k");
    if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here: " << disk.Reason();
    const ProgramRun run = RunProgram(renameArgs(c.backup), Drives(rig->sandbox.Root()));
    EXPECT_EQ(run.code, 3) << run.err;
    EXPECT_NE(run.err.find(c.report), std::string::npos) << run.err;
    ExpectNothingLost(c.label, Trip(), Originals(false));
  }

  Prepare(false, false);
  std::ofstream(rig->sandbox.Host("settings.ini")) << "[Settings]\n";
  const std::string drives = Drives(rig->sandbox.Root());
  const ProgramRun pass =
      RunProgramKilledAt(renameArgs(false), drives, Call::RenameNoReplace, kFiles / 2);
  if (!pass.why.empty()) GTEST_SKIP() << "the program cannot be traced here: " << pass.why;
  ASSERT_TRUE(pass.killed) << pass.err;
  std::string whole;
  ASSERT_TRUE(win::ReadStateFile(engine::kJournalName, whole));
  std::string changed = whole;
  changed[whole.size() / 2] ^= 0x20;
  const struct {
    std::string label;
    std::string bytes;
  } damaged[] = {
      {"the journal cut to nothing", ""},
      {"the journal cut at its header", whole.substr(0, 10)},
      {"the journal cut in half", whole.substr(0, whole.size() / 2)},
      {"the journal without its last byte", whole.substr(0, whole.size() - 1)},
      {"the journal with one byte changed", changed},
  };
  for (const auto& c : damaged) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(win::WriteStateFile(engine::kJournalName, c.bytes).ok());
    const ProgramRun recover = RunProgram({"recover", "--yes"}, drives);
    EXPECT_EQ(recover.code, 3) << recover.err;
    EXPECT_EQ(recover.err.rfind("The record of an interrupted renaming is damaged. Nothing was "
                                "changed; it is kept as ",
                                0),
              0u)
        << recover.err;
    EXPECT_TRUE(win::StateFileExists(engine::kAsideJournalName));
    // The folder as the killed pass left it: half of the files under their new names.
    ExpectNothingLost(c.label, Trip(), Originals(true));
  }
}

// Refused permissions that the kernel itself gives: the program runs as an ordinary user on a
// folder it owns, but one file of it belongs to another user in a folder with the sticky bit,
// or the folder, or the journal's folder, is not the user's to write.
TEST_F(FaultMatrix, TheRealProgramMeetsRefusedPermissions) {
  if (geteuid() != 0) GTEST_SKIP() << "the ordinary user's refusals are met in-process";
  enum class Refused { OneFile, Folder, JournalFolder };
  const struct {
    const char* label;
    Refused refused;
    int code;
    const char* report;
    bool renamesAllowed;
  } cases[] = {
      {"permission denied on one file", Refused::OneFile, 1, "Files Renamed! 1 File Kept Its Name.",
       true},
      {"permission denied on the folder", Refused::Folder, 1, "No Files Renamed!", false},
      {"permission denied on the journal folder", Refused::JournalFolder, 3,
       "Journal Not Written - No Files Renamed!", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Prepare(false, false);
    const fs::path root = rig->sandbox.Root();
    const fs::path settings = rig->sandbox.Host("settings.ini");
    std::ofstream(settings) << "[Settings]\n";
    (void)win::StateFolder();
    GiveTreeTo(root, kUser);
    if (!UserReaches(kUser, {root.string()}))
      GTEST_SKIP() << "the user " << kUser << " cannot reach the sandbox " << root
                   << ": the temporary folder lies where only its owner may go";
    const std::string refusedFile = listOrder.at(700);
    if (c.refused == Refused::OneFile) {
      GiveTo(Trip(), 0);
      fs::permissions(Trip(), fs::perms::all | fs::perms::sticky_bit);
      GiveTo(Trip() / refusedFile, 0);
    }
    if (c.refused == Refused::Folder) GiveTo(Trip(), 0);
    if (c.refused == Refused::JournalFolder) GiveTo(win::StateFolder(), 0);

    const ProgramRun run = RunProgram({"rename", Trip().string(), "--master", "Rome_", "--counter",
                                       "1", "--yes", "--settings", settings.string()},
                                      Drives(root), kUser);
    GiveTreeTo(root, 0);
    ASSERT_EQ(run.why, "") << "the program did not run";
    EXPECT_EQ(run.code, c.code) << run.err;
    EXPECT_NE(run.err.find(c.report), std::string::npos) << run.err;
    if (c.refused == Refused::OneFile) {
      EXPECT_TRUE(fs::exists(Trip() / refusedFile));
    }
    ExpectNothingLost(c.label, Trip(), Originals(c.renamesAllowed));
  }
}

}  // namespace
}  // namespace faults
