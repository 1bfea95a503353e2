// The fixture of the fault matrix: a folder of 2,000 files with real contents, generated once per
// case set and copied for each case; a pass prepared as the user confirms it; and the comparison
// of the folder with what it must hold afterwards, which feeds the matrix's figures.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/journal_recovery.h"
#include "tests/engine/engine_test_fixture.h"

namespace faults {

namespace fs = std::filesystem;

// The figures of the matrix; every one but `injected` must stay 0.
struct Figures {
  int64_t injected = 0;
  int64_t lost = 0;          // a content found under no name
  int64_t changed = 0;       // a content altered, doubled or unknown
  int64_t unrestorable = 0;  // a content under a name it may not have
};
// What this process has counted; printed when the tests end.
Figures& Totals();

// One content that the folder must hold once, under one of `names`.
struct Wanted {
  std::string content;
  std::set<std::string> names;
};
// Compares the files of a host folder with `wanted`, adds the differences to the totals and
// returns them.
Figures Compare(const fs::path& folder, const std::vector<Wanted>& wanted);

// The file operations a pass's journal counts as, before the pass's first file.
constexpr int kJournalOps = 2;

class FaultMatrix : public ::testing::Test {
 public:
  static constexpr int kFiles = 2000;

 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();

  // A fresh sandbox holding a copy of the generated folder as c:\photos\trip, with a rename to
  // "Rome_0001.jpg" ... confirmed (the next tick of Timer1 runs it); `newName` maps each old name
  // to the one the preview showed.
  // `files` takes only the first files of the generated folder.
  void Prepare(bool backup, bool folderRename, int files = kFiles);
  // Runs the confirmed pass in a child process killed when its `nth` file operation begins
  // (0: the pass kills itself, at its report).
  void RunPassKilledAt(int nth);
  void RunPassHere() { rig->scope.ui.Advance(300); }
  // Runs the prepared pass with backup and returns the file operations of its backup: all but the
  // journal's and one rename per file.
  int RunPassCountingBackupOps();
  engine::Recovery Recover(int answer);

  // The folder as it must be: every file under its old name (`renamedAllowed`: or its new one).
  std::vector<Wanted> Originals(bool renamedAllowed) const;
  fs::path Trip() const { return rig->sandbox.Host("photos\\trip"); }
  fs::path Rome() const { return rig->sandbox.Host("photos\\Rome"); }
  // Counts one injected fault and expects the figures of its comparison to be 0.
  void ExpectNothingLost(const std::string& label, const fs::path& folder,
                         const std::vector<Wanted>& wanted);
  bool JournalWaits() const;
  // The generated content of the file first named `name`.
  static std::string ContentOf(const std::string& name);

  struct File {
    std::string name;
    std::string content;
  };
  static std::vector<File>& Files();
  static fs::path& Template();

  std::unique_ptr<engine_test::Rig> rig;
  std::map<std::string, std::string> newName;
  std::vector<std::string> listOrder;  // the old names in the order the pass takes them
};

}  // namespace faults
