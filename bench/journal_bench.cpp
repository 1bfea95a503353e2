// The cost of the rename journal: a 30,000-file rename through the main window's controls, timed
// beside the journal's own work for the same plan (composed, encoded, written and flushed, then
// removed) in the same run. Without the journal the pass would take the difference. It asserts
// nothing; the target is a share of at most 5%.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_timing.h"
#include "engine/engine.h"
#include "engine/rename_journal.h"
#include "platform/files/files.h"
#include "platform/files/state_files.h"
#include "tests/engine/engine_test_form.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::Median;
using bench::Seconds;

constexpr int kFiles = 30000;

std::string OldName(int i) {
  return "img" + std::to_string(1000000 + i) + ".jpg";
}

void MakeFiles(const fs::path& folder) {
  fs::create_directories(folder);
  for (int i = 0; i < kFiles; ++i) {
    const int fd = ::open((folder / OldName(i)).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    if (fd >= 0) ::close(fd);
  }
}

// One rename of the folder through the window's controls, journal and all.
double TimedRename(const fs::path& root, int round) {
  const std::string name = "folder" + std::to_string(round);
  MakeFiles(root / "c" / name);
  engine_test::RecordingUiScope scope;
  engine_test::TestMainForm form;
  form.txtMasterName.SetText("Holiday_");
  form.txtCounter.SetText("1");
  form.Open("c:\\" + name);
  form.cmdRenameFilesButton2.UserClick();
  form.cmdYesButton.UserMouseMove(0, 0, 1, 1);
  form.cmdYesButton2.UserClick();
  const double seconds = Seconds([&] { scope.ui.Advance(300); });
  fs::remove_all(root / "c" / name);
  return seconds;
}

struct JournalFigures {
  double encode = 0;
  double whole = 0;
};

// What the pass adds for its journal: the plan as pairs, encoded, written whole and flushed,
// the lock, the flush of the renamed folder and the removal after the report.
JournalFigures TimedJournal(const fs::path& root) {
  engine::Journal journal;
  journal.folder = "c:\\folder\\";
  for (int i = 0; i < kFiles; ++i) {
    char renamed[32];
    std::snprintf(renamed, sizeof renamed, "Holiday_%05d.jpg", i + 1);
    journal.pairs.push_back({OldName(i), renamed});
  }
  MakeFiles(root / "c" / "flushed");
  JournalFigures f;
  f.encode = Seconds([&] { (void)engine::EncodeJournal(journal); });
  f.whole = Seconds([&] {
    win::StateLock lock(engine::kJournalLockName);
    (void)engine::WriteJournal(journal);
    (void)win::FlushFolder("c:\\flushed");
    engine::RemoveJournal();
  });
  fs::remove_all(root / "c" / "flushed");
  return f;
}

}  // namespace

int main() {
  const fs::path root =
      fs::temp_directory_path() / ("corvane-bench-journal-" + std::to_string(::getpid()));
  fs::create_directories(root / "c");
  ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
  ::setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
  win::SetDriveTable("c:=" + (root / "c").string() + ";c:\\windows=" + (root / "win").string());

  std::vector<double> passes, journals, encodes;
  for (int round = 0; round < 5; ++round) {
    passes.push_back(TimedRename(root, round));
    const JournalFigures f = TimedJournal(root);
    journals.push_back(f.whole);
    encodes.push_back(f.encode);
  }
  const double pass = Median(passes);
  const double journal = Median(journals);
  std::printf("%d empty files, median of 5\n", kFiles);
  std::printf("  rename with the journal    %9.3f s\n", pass);
  std::printf("  the journal's own work     %9.3f s   (encoding %.3f s)\n", journal,
              Median(encodes));
  std::printf("  rename without the journal %9.3f s\n", pass - journal);
  std::printf("  journal cost               %9.1f %% (target at most 5 %%)\n",
              100.0 * journal / (pass - journal));
  win::SetDriveTable("");
  fs::remove_all(root);
  return 0;
}
