// A full disk and refused permissions during the journal, the backup and the renames: the pass
// either does not start or ends with every file under its old or its new name, and no journal is
// left behind. Where a real permission cannot be refused (the tests run as root) the file layer's
// fault seam stands in for the host; a real small disk is mounted where the test may mount one.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/controls/ui_services.h"
#include "platform/files/files.h"
#include "platform/files/state_files.h"
#include "tests/faults/fault_matrix.h"
#include "tests/faults/small_disk.h"

namespace faults {
namespace {

using Names = std::vector<std::string>;

bool PermissionsBind() {
  return geteuid() != 0;
}

TEST_F(FaultMatrix, AFullDiskLosesNothing) {
  Prepare(true, false);
  const int backupOps = RunPassCountingBackupOps();

  struct Case {
    const char* label;
    int nth;
    int count;
    const char* report;
    bool renamesAllowed;
  };
  const Case cases[] = {
      {"disk full during the backup", backupOps / 2, 3, "Backup Failed - No Files Renamed!", false},
      {"disk full during the journal", backupOps + 2, 1, "Journal Not Written - No Files Renamed!",
       false},
      {"disk full during the renames", backupOps + kJournalOps + 1000, 10,
       "Files Renamed! 10 Files Kept Their Names.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Prepare(true, false);
    win::InjectFault(c.nth, win::FileError::DiskFull, c.count);
    RunPassHere();
    win::ClearFaults();
    ASSERT_EQ(rig->scope.Prompts().size(), 1u);
    EXPECT_EQ(rig->scope.Prompts()[0].rfind(c.report, 0), 0u) << rig->scope.Prompts()[0];
    ExpectNothingLost(c.label, Trip(), Originals(c.renamesAllowed));
  }
}

// A real full disk where the test may mount one: the journal's folder and then the backup's on a
// tmpfs too small for them.
TEST_F(FaultMatrix, ASmallDiskFillsUp) {
  Prepare(false, false);
  {
    SmallDisk disk(rig->sandbox.Root() / "state", "64k");
    if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here: " << disk.Reason();
    RunPassHere();
    EXPECT_EQ(rig->scope.Prompts(), Names{"Journal Not Written - No Files Renamed!"});
    EXPECT_FALSE(fs::exists(fs::path(win::StateFolder()) / "journal.new"));
    ExpectNothingLost("a small disk under the journal", Trip(), Originals(false));
  }

  Prepare(true, false);
  SmallDisk disk(rig->sandbox.WindowsHost(""), "1m");
  ASSERT_TRUE(disk.Mounted()) << disk.Reason();
  RunPassHere();
  ASSERT_EQ(rig->scope.Prompts().size(), 1u);
  EXPECT_EQ(rig->scope.Prompts()[0].rfind("Backup Failed - No Files Renamed!", 0), 0u)
      << rig->scope.Prompts()[0];
  ExpectNothingLost("a small disk under the backup", Trip(), Originals(false));
}

TEST_F(FaultMatrix, RefusedPermissionsLoseNothing) {
  // One file refused: it keeps its name, every other file is renamed.
  Prepare(false, false);
  win::InjectFault(kJournalOps + 700, win::FileError::AccessDenied);
  RunPassHere();
  win::ClearFaults();
  ASSERT_EQ(rig->scope.Prompts().size(), 1u);
  EXPECT_EQ(rig->scope.Prompts()[0].rfind("Files Renamed! 1 File Kept Its Name.\nKept: ", 0), 0u)
      << rig->scope.Prompts()[0];
  ExpectNothingLost("permission denied on one file", Trip(), Originals(true));

  // The folder refused: no file can be renamed.
  Prepare(false, false);
  if (PermissionsBind()) {
    ASSERT_EQ(chmod(Trip().c_str(), 0555), 0);
  } else {
    win::InjectFault(kJournalOps + 1, win::FileError::AccessDenied, kFiles);
  }
  RunPassHere();
  win::ClearFaults();
  chmod(Trip().c_str(), 0755);
  EXPECT_EQ(rig->scope.Prompts().at(0).rfind("No Files Renamed!", 0), 0u);
  ExpectNothingLost("permission denied on the folder", Trip(), Originals(false));

  // The journal's folder refused: the pass does not start.
  Prepare(false, false);
  const std::string state = win::StateFolder();
  if (PermissionsBind()) {
    ASSERT_EQ(chmod(state.c_str(), 0500), 0);
  } else {
    win::InjectFault(1, win::FileError::AccessDenied);
  }
  RunPassHere();
  win::ClearFaults();
  chmod(state.c_str(), 0700);
  EXPECT_EQ(rig->scope.Prompts(), Names{"Journal Not Written - No Files Renamed!"});
  ExpectNothingLost("permission denied on the journal folder", Trip(), Originals(false));
}

}  // namespace
}  // namespace faults
