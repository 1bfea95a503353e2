// A power cut loses nothing when the real program's flushes come in the right order: the order of
// its file-system calls during a backed-up rename and its undo, as the kernel saw them (recorded
// through ptrace).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/files/state_files.h"
#include "tests/engine/engine_test_form.h"
#include "tests/faults/traced_program.h"

namespace faults {
namespace {

namespace fs = std::filesystem;

class PowerCutOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 1; i <= 30; ++i)
      sandbox.MakeFile("photos\\trip\\IMG_" + std::to_string(1000 + i) + ".jpg",
                       "photo " + std::to_string(i));
    sandbox.MakeFile("photos\\trip\\raw\\IMG_1001.CR2", "raw");
    std::ofstream(sandbox.Host("settings.ini")) << "[Settings]\n";
    drives = "c:=" + (sandbox.Root() / "c").string() +
             ";c:\\windows=" + (sandbox.Root() / "win").string();
    trip = fs::canonical(sandbox.Host("photos\\trip")).string();
    windows = fs::canonical(sandbox.Root() / "win").string();
    state = fs::canonical(win::StateFolder()).string();
    journal = state + "/journal";
  }

  std::vector<RecordedCall> Run(const std::vector<std::string>& args) {
    ProgramRun run;
    std::vector<RecordedCall> calls = RecordProgramCalls(args, drives, run);
    if (!run.why.empty()) return {};
    EXPECT_EQ(run.code, 0) << run.err;
    return calls;
  }

  // The position of the first call from `from` on that `match` takes; -1 when there is none.
  using Match = std::function<bool(const RecordedCall&)>;
  static int First(const std::vector<RecordedCall>& calls, const Match& match, int from = 0) {
    for (int i = std::max(from, 0); i < int(calls.size()); ++i)
      if (match(calls[size_t(i)])) return i;
    return -1;
  }
  static int Last(const std::vector<RecordedCall>& calls, const Match& match) {
    for (int i = int(calls.size()) - 1; i >= 0; --i)
      if (match(calls[size_t(i)])) return i;
    return -1;
  }

  static bool IsRename(const RecordedCall& c) { return c.name.rfind("rename", 0) == 0; }
  static bool IsUnlink(const RecordedCall& c) { return c.name.rfind("unlink", 0) == 0; }
  static bool IsFsync(const RecordedCall& c, const std::string& path) {
    return c.name == "fsync" && c.path == path;
  }
  static bool Below(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
  }

  // The journal written and flushed, then its folder flushed, all before `firstChange`.
  void ExpectJournalFirst(const std::vector<RecordedCall>& calls, int firstChange) {
    const int written = First(calls, [&](const auto& c) { return IsFsync(c, journal + ".new"); });
    const int placed = First(calls, [&](const auto& c) {
      return IsRename(c) && c.path == journal + ".new" && c.target == journal;
    });
    const int folder = First(
        calls, [&](const auto& c) { return IsFsync(c, state); }, placed);
    ASSERT_GE(written, 0);
    EXPECT_LT(written, placed);
    EXPECT_LT(placed, folder);
    EXPECT_LT(folder, firstChange);
  }

  engine_test::Sandbox sandbox;
  std::string drives, trip, windows, state, journal;
};

std::string Describe(const std::vector<RecordedCall>& calls) {
  std::string text;
  for (const RecordedCall& c : calls) text += c.name + " " + c.path + " " + c.target + "\n";
  return text;
}

TEST_F(PowerCutOrder, ABackedUpRenameAndItsUndoFlushBeforeTheyRelyOnWhatTheyWrote) {
  const std::vector<RecordedCall> rename =
      Run({"rename", trip, "--master", "Rome_", "--counter", "1", "--yes", "--backup", "--settings",
           sandbox.Host("settings.ini").string()});
  if (rename.empty()) GTEST_SKIP() << "the program's calls cannot be recorded here";
  SCOPED_TRACE(Describe(rename));
  const auto inTrip = [&](const RecordedCall& c) {
    return IsRename(c) && fs::path(c.path).parent_path() == trip;
  };
  const int firstRename = First(rename, inTrip);
  const int lastRename = Last(rename, inTrip);
  ASSERT_GE(firstRename, 0);
  ExpectJournalFirst(rename, firstRename);
  // The backup: one flush of its file system for every copy and folder, then its place.
  const int backupFlushed =
      First(rename, [&](const auto& c) { return c.name == "syncfs" && Below(c.path, windows); });
  const int backupPlaced = First(rename, [&](const auto& c) {
    return IsRename(c) && c.target == windows + "/temp/corvane/backup";
  });
  const int placeFlushed = First(
      rename, [&](const auto& c) { return IsFsync(c, windows + "/temp/corvane"); }, backupPlaced);
  ASSERT_GE(backupFlushed, 0);
  EXPECT_LT(backupFlushed, backupPlaced);
  EXPECT_LT(placeFlushed, firstRename);
  // No flush per copied file: 31 files and a folder were copied.
  EXPECT_LT(std::count_if(rename.begin(), rename.end(),
                          [](const auto& c) { return c.name == "fsync" || c.name == "fdatasync"; }),
            12);
  // The folder's new names on the disk before the journal goes.
  const int folderFlushed = First(
      rename, [&](const auto& c) { return IsFsync(c, trip); }, lastRename);
  const int journalRemoved = First(
      rename, [&](const auto& c) { return IsUnlink(c) && c.path == journal; }, lastRename);
  ASSERT_GE(folderFlushed, 0);
  EXPECT_LT(folderFlushed, journalRemoved);

  const std::vector<RecordedCall> undo = Run({"undo"});
  ASSERT_FALSE(undo.empty());
  SCOPED_TRACE(Describe(undo));
  const auto changesTrip = [&](const RecordedCall& c) {
    return (IsRename(c) || IsUnlink(c) || c.name == "copy_file_range") &&
           (Below(c.path, trip) || Below(c.target, trip));
  };
  const int firstChange = First(undo, changesTrip);
  const int lastChange = Last(undo, changesTrip);
  ASSERT_GE(firstChange, 0);
  ExpectJournalFirst(undo, firstChange);
  const int restoredFlushed = First(
      undo, [&](const auto& c) { return c.name == "syncfs" && c.path == trip; }, lastChange);
  const int restoredFolderFlushed = First(
      undo, [&](const auto& c) { return IsFsync(c, trip); }, lastChange);
  const int undoJournalRemoved = First(
      undo, [&](const auto& c) { return IsUnlink(c) && c.path == journal; }, lastChange);
  ASSERT_GE(restoredFlushed, 0);
  ASSERT_GE(restoredFolderFlushed, 0);
  EXPECT_LT(restoredFlushed, undoJournalRemoved);
  EXPECT_LT(restoredFolderFlushed, undoJournalRemoved);
}

}  // namespace
}  // namespace faults
