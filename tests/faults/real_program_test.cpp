// The real program's command line renaming the generated folder, killed with SIGKILL exactly as
// it enters a system call of its pass (traced, so that every point is the same on every run),
// then `corvane recover` run as the user would run it: --yes gives every file its old name back,
// --keep leaves each file under its old or its new name.
#include <fstream>

#include "tests/faults/fault_matrix.h"
#include "tests/faults/traced_program.h"

namespace faults {
namespace {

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
    const std::string drives = "c:=" + (rig->sandbox.Root() / "c").string() +
                               ";c:\\windows=" + (rig->sandbox.Root() / "win").string();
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
      EXPECT_EQ(recover.err, "The old names are back in c:\\photos\\trip.\n");
    }
    const fs::path holder = fs::exists(Trip()) ? Trip() : Rome();
    if (point.yes) {
      EXPECT_FALSE(fs::exists(Rome()));
    }
    ExpectNothingLost(point.label, holder, Originals(!point.yes));
  }
}

}  // namespace
}  // namespace faults
