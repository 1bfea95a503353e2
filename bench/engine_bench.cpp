// Times the rename engine on folders of empty files, through the main window's controls, beside
// the raw system calls that do the same work, and prints the figures. It asserts nothing. Where
// mmv and cp are installed, their time for the same renames and the same copy is printed too.
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_timing.h"
#include "engine/engine.h"
#include "engine/file_list.h"
#include "platform/files/files.h"
#include "tests/engine/engine_test_form.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::Seconds;

void MakeEmptyFiles(const fs::path& folder, int count) {
  fs::create_directories(folder);
  for (int i = 0; i < count; ++i) {
    const std::string path = (folder / ("img" + std::to_string(1000000 + i) + ".jpg")).string();
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    if (fd >= 0) ::close(fd);
  }
}

std::vector<std::string> ReadSorted(const fs::path& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return names;
  while (dirent* entry = ::readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    names.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

// Trip_00000.jpg ... as a renaming with counter 0 numbered them: as many digits as the counter of
// `count` files from 1 needs, so that renumbering from 1 gives each file the name of the next.
std::string TripName(int i, int count) {
  const std::string digits = std::to_string(i);
  return "Trip_" + std::string(std::to_string(count).size() - digits.size(), '0') + digits + ".jpg";
}

void MakeNumberedFiles(const fs::path& folder, int count) {
  fs::create_directories(folder);
  for (int i = 0; i < count; ++i) {
    const int fd =
        ::open((folder / TripName(i, count)).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    if (fd >= 0) ::close(fd);
  }
}

// The renumbering as raw system calls, in the one order that frees each name first: from the far
// end.
void RenumberLoop(const fs::path& folder, int count) {
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (int i = count - 1; i >= 0; --i) {
    ::renameat2(dir, TripName(i, count).c_str(), dir, TripName(i + 1, count).c_str(),
                RENAME_NOREPLACE);
  }
  ::close(dir);
}

void RenameLoop(const fs::path& folder, const std::vector<std::string>& names) {
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int counter = 0;
  for (const std::string& name : names) {
    const std::string target = "new" + std::to_string(++counter) + ".jpg";
    ::renameat2(dir, name.c_str(), dir, target.c_str(), RENAME_NOREPLACE);
  }
  ::close(dir);
}

void CopyTree(const fs::path& from, const fs::path& to, const std::vector<std::string>& names) {
  ::mkdir(to.c_str(), 0755);
  const int source = ::open(from.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int target = ::open(to.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (const std::string& name : names) {
    const int in = ::openat(source, name.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = ::openat(target, name.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644);
    struct stat info {};
    ::fstat(in, &info);
    for (off_t left = info.st_size; left > 0;) {
      const ssize_t done = ::copy_file_range(in, nullptr, out, nullptr, size_t(left), 0);
      if (done <= 0) break;
      left -= done;
    }
    ::close(in);
    ::close(out);
  }
  ::close(source);
  ::close(target);
}

void UnlinkAll(const fs::path& folder, const std::vector<std::string>& names) {
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (const std::string& name : names) ::unlinkat(dir, name.c_str(), 0);
  ::close(dir);
}

// Another program doing the same work, run through the shell in `folder`; -1 when it is not
// installed.
double ToolSeconds(const char* tool, const fs::path& folder, const std::string& command) {
  if (std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) != 0) return -1;
  const std::string line =
      "cd '" + folder.string() + "' && " + command + " </dev/null >/dev/null 2>&1";
  // The tool's own status says nothing the time does not: a tool that fails is seen as too fast.
  return Seconds([&] {
    const int status = std::system(line.c_str());
    (void)status;
  });
}

struct Figures {
  double list = 0, listByValue = 0;
  double preview = 0, previewRaw = 0;
  double rename = 0, renameRaw = 0;
  double backup = 0, backupRaw = 0, copyRaw = 0;
  double undo = 0, undoRaw = 0;
  double renumber = 0, renumberRaw = 0;  // every new name held by the next file
  bool renumbered = false;
  double mmv = -1, cp = -1;  // the same renames by mmv, the same copy by cp -a
};

Figures Run(const fs::path& root, int count) {
  Figures f;
  fs::remove_all(root);
  fs::create_directories(root / "c");
  fs::create_directories(root / "win");
  win::SetDriveTable("c:=" + (root / "c").string() + ";c:\\windows=" + (root / "win").string());
  MakeEmptyFiles(root / "c" / "plain", count);
  MakeEmptyFiles(root / "c" / "backed", count);
  MakeEmptyFiles(root / "raw1", count);
  MakeEmptyFiles(root / "raw2", count);
  MakeEmptyFiles(root / "tools", count);
  MakeNumberedFiles(root / "c" / "numbered", count);
  MakeNumberedFiles(root / "raw3", count);

  engine_test::RecordingUiScope scope;
  engine_test::TestMainForm form;
  form.txtMasterName.SetText("Holiday_");
  form.txtCounter.SetText("1");
  auto yes = [&] {
    form.cmdYesButton.UserMouseMove(0, 0, 1, 1);
    form.cmdYesButton2.UserClick();
    scope.ui.Advance(300);
  };

  f.list = Seconds([&] { form.Open("c:\\plain"); });
  // The same folder listed again with numbers by value, then back in the plain order.
  form.settings.NaturalOrder = "Yes";
  f.listByValue = Seconds([&] { engine::LoadFileList(form.eng); });
  form.settings.NaturalOrder = "No";
  engine::LoadFileList(form.eng);
  f.preview = Seconds([&] { form.cmdRenameFilesButton2.UserClick(); });
  f.previewRaw = Seconds([&] { ReadSorted(root / "raw1"); });
  f.rename = Seconds(yes);
  const std::vector<std::string> raw1 = ReadSorted(root / "raw1");
  f.renameRaw = Seconds([&] { RenameLoop(root / "raw1", raw1); });
  f.mmv = ToolSeconds("mmv", root / "tools", "mmv -r 'img*.jpg' 'new#1.jpg'");
  f.cp = ToolSeconds("cp", root, "cp -a tools tools-copy");

  form.Open("c:\\backed");
  form.settings.DoBackup = "Yes";
  form.txtCounter.SetText("1");
  form.cmdRenameFilesButton2.UserClick();
  f.backup = Seconds(yes);
  const std::vector<std::string> raw2 = ReadSorted(root / "raw2");
  f.copyRaw = Seconds([&] { CopyTree(root / "raw2", root / "raw2-backup", raw2); });
  f.backupRaw = f.copyRaw + Seconds([&] { RenameLoop(root / "raw2", raw2); });

  f.undo = Seconds([&] { form.cmdUndoButton2.UserClick(); });
  const std::vector<std::string> renamed = ReadSorted(root / "raw2");
  f.undoRaw = Seconds([&] {
    UnlinkAll(root / "raw2", renamed);
    CopyTree(root / "raw2-backup", root / "raw2", raw2);
  });
  if (form.state.FileCount != count)
    std::printf("  (warning: %d files after undo)\n", int(form.state.FileCount));

  form.settings.DoBackup = "No";
  form.Open("c:\\numbered");
  form.txtMasterName.SetText("Trip_");
  form.txtCounter.SetText("1");
  form.cmdRenameFilesButton2.UserClick();
  f.renumber = Seconds(yes);
  f.renumbered = scope.ui.messages.back().prompt == "Files Renamed!" &&
                 fs::exists(root / "c" / "numbered" / TripName(count, count)) &&
                 !fs::exists(root / "c" / "numbered" / TripName(0, count));
  f.renumberRaw = Seconds([&] { RenumberLoop(root / "raw3", count); });
  win::SetDriveTable("");
  fs::remove_all(root);
  return f;
}

long PeakKilobytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void Line(const char* step, double engine, double raw) {
  std::printf("  %-26s %9.3f s   raw %9.3f s   x%.2f\n", step, engine, raw,
              raw > 0 ? engine / raw : 0);
}

}  // namespace

int main() {
  const fs::path root =
      fs::temp_directory_path() / ("corvane-bench-engine-" + std::to_string(::getpid()));
  ::setenv("XDG_DATA_HOME", (root.string() + "-data").c_str(), 1);
  ::setenv("XDG_STATE_HOME", (root.string() + "-data").c_str(), 1);
  std::map<int, Figures> results;
  for (int count : {1000, 30000, 100000}) {
    const Figures f = Run(root, count);
    results[count] = f;
    std::printf("%d empty files\n", count);
    Line("list (LoadFileList)", f.list, f.previewRaw);
    Line("list, numbers by value", f.listByValue, f.previewRaw);
    Line("preview pass", f.preview, f.previewRaw);
    Line("rename, no backup", f.rename, f.renameRaw);
    if (f.mmv >= 0) Line("  mmv, the same renames", f.mmv, f.renameRaw);
    Line("rename with backup", f.backup, f.backupRaw);
    if (f.cp >= 0) Line("  cp -a of the folder", f.cp, f.copyRaw);
    Line("undo", f.undo, f.undoRaw);
    Line("renumbering, no backup", f.renumber, f.renumberRaw);
    if (!f.renumbered) std::printf("  (warning: the renumbering did not rename every file)\n");
    std::fflush(stdout);
  }
  std::printf("peak memory after 100000 files: %.1f MB\n", double(PeakKilobytes()) / 1024.0);
  const Figures& a = results[30000];
  const Figures& b = results[100000];
  std::printf("time ratio 100000 / 30000 (n log n allows about 3.6):\n");
  std::printf(
      "  list %.2f   by value %.2f   preview %.2f   rename %.2f   rename with backup %.2f   undo "
      "%.2f\n",
      b.list / a.list, b.listByValue / a.listByValue, b.preview / a.preview, b.rename / a.rename,
      b.backup / a.backup, b.undo / a.undo);
  std::printf(
      "  raw: readdir+sort %.2f   renameat2 %.2f   copy+renameat2 %.2f   unlink+copy %.2f\n",
      b.previewRaw / a.previewRaw, b.renameRaw / a.renameRaw, b.backupRaw / a.backupRaw,
      b.undoRaw / a.undoRaw);
  fs::remove_all(root.string() + "-data");
  return 0;
}
