// The real program on the file systems users keep their files on, each a real mount made by the
// test (see mounted_file_system.h): a rename with a counter, with a backup, with the folder
// renamed, the undo, a pass killed with SIGKILL in the middle and `corvane recover --yes`, names
// that differ only in case, names beyond ASCII, the longest name the file system takes and a name
// the file system refuses. Every case compares the whole tree with what the user was promised.
//
// `make test` runs one case per file system; `make faults` sets CORVANE_FULL_MATRIX and runs
// them all, and prints the matrix's figures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include "tests/engine/engine_test_form.h"
#include "tests/faults/mounted_file_system.h"
#include "tests/faults/traced_program.h"
#include "tests/test_data.h"

namespace faults {
namespace {

namespace fs = std::filesystem;
using Tree = std::map<std::string, std::string>;  // relative path to content; folders end in "/"

enum class Operation {
  Counter,
  Backup,
  FolderRenamed,
  Undo,
  KilledAndRecovered,
  CaseNames,
  NonAscii,
  LongestName,
  RefusedName,
  Chain,
};

const char* NameOf(Operation op) {
  switch (op) {
    case Operation::Counter:
      return "Counter";
    case Operation::Backup:
      return "Backup";
    case Operation::FolderRenamed:
      return "FolderRenamedAndUndone";
    case Operation::Undo:
      return "Undo";
    case Operation::KilledAndRecovered:
      return "KilledAndRecovered";
    case Operation::CaseNames:
      return "NamesDifferingInCase";
    case Operation::NonAscii:
      return "NonAsciiNames";
    case Operation::LongestName:
      return "LongestName";
    case Operation::RefusedName:
      return "RefusedName";
    case Operation::Chain:
      return "RenumberingChain";
  }
  return "";
}

struct MatrixCase {
  FileSystemEntry fs;
  Operation op;
};

void PrintTo(const MatrixCase& c, std::ostream* os) {
  *os << c.fs.name << " " << NameOf(c.op);
}

std::vector<MatrixCase> Cases() {
  const bool full = std::getenv("CORVANE_FULL_MATRIX") != nullptr;
  const Operation all[] = {Operation::Counter,
                           Operation::Backup,
                           Operation::FolderRenamed,
                           Operation::Undo,
                           Operation::KilledAndRecovered,
                           Operation::CaseNames,
                           Operation::NonAscii,
                           Operation::LongestName,
                           Operation::RefusedName,
                           Operation::Chain};
  std::vector<MatrixCase> cases;
  for (const FileSystemEntry& entry : FileSystems()) {
    if (!full) {
      // The one case that backs up, renames the folder and undoes: most of the file layer.
      cases.push_back({entry, Operation::FolderRenamed});
      continue;
    }
    for (const Operation op : all) cases.push_back({entry, op});
  }
  return cases;
}

// ---- The figures ------------------------------------------------------------------------------

struct MatrixFigures {
  int64_t cases = 0;
  int64_t skipped = 0;
  int64_t files = 0;     // files compared, over every check of every case
  int64_t lost = 0;      // a content found under no name
  int64_t replaced = 0;  // a name holding another content than the one it must hold
};

std::map<std::string, MatrixFigures>& ByFileSystem() {
  static std::map<std::string, MatrixFigures> figures;
  return figures;
}

class PrintMatrix : public ::testing::Environment {
 public:
  void TearDown() override {
    if (ByFileSystem().empty()) return;
    MatrixFigures all;
    std::printf("\nFile-system matrix\n  %-20s %6s %8s %7s %5s %9s\n", "file system", "cases",
                "skipped", "files", "lost", "replaced");
    for (const auto& [name, f] : ByFileSystem()) {
      std::printf("  %-20s %6lld %8lld %7lld %5lld %9lld\n", name.c_str(),
                  static_cast<long long>(f.cases), static_cast<long long>(f.skipped),
                  static_cast<long long>(f.files), static_cast<long long>(f.lost),
                  static_cast<long long>(f.replaced));
      all.cases += f.cases;
      all.skipped += f.skipped;
      all.files += f.files;
      all.lost += f.lost;
      all.replaced += f.replaced;
    }
    std::printf("  %-20s %6lld %8lld %7lld %5lld %9lld\n", "all", static_cast<long long>(all.cases),
                static_cast<long long>(all.skipped), static_cast<long long>(all.files),
                static_cast<long long>(all.lost), static_cast<long long>(all.replaced));
  }
};
const auto* const kPrintMatrix = ::testing::AddGlobalTestEnvironment(new PrintMatrix);

// ---- Reading the program's answers and the trees ----------------------------------------------

struct Pair {
  std::string old, now, status;
};

// The text of the JSON string that starts at `at` (its opening quote); `at` moves past it.
std::string JsonString(const std::string& text, std::size_t& at) {
  std::string out;
  for (++at; at < text.size() && text[at] != '"'; ++at) {
    if (text[at] == '\\' && at + 1 < text.size()) ++at;
    out += text[at];
  }
  ++at;
  return out;
}

std::string Field(const std::string& text, const std::string& key, std::size_t& at) {
  at = text.find("\"" + key + "\": \"", at);
  if (at == std::string::npos) return {};
  at += key.size() + 4;
  return JsonString(text, at);
}

std::vector<Pair> PairsOf(const std::string& json) {
  std::vector<Pair> pairs;
  for (std::size_t at = json.find("\"pairs\""); at != std::string::npos;) {
    Pair pair;
    pair.old = Field(json, "old", at);
    if (at == std::string::npos) break;
    pair.now = Field(json, "new", at);
    pair.status = Field(json, "status", at);
    pairs.push_back(pair);
  }
  return pairs;
}

// The report's first line; the lines after it name the files that kept their names.
std::string Summary(const std::string& err) {
  return err.substr(0, err.find('\n'));
}

Tree TreeOf(const fs::path& folder) {
  Tree tree;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(folder, error);
       it != fs::recursive_directory_iterator(); it.increment(error)) {
    const std::string relative = fs::relative(it->path(), folder).string();
    if (it->is_directory()) {
      tree[relative + "/"] = "";
    } else {
      tree[relative] = corvane_test::ReadAll(it->path());
    }
  }
  return tree;
}

// The tree with the renames of `pairs` applied to its top files at once (a chain's new names are
// other files' old ones), except those in `kept`.
Tree Renamed(const Tree& before, const std::vector<Pair>& pairs,
             const std::set<std::string>& kept = {}) {
  std::map<std::string, std::string> newName;
  for (const Pair& pair : pairs)
    if (pair.status == "rename" && kept.count(pair.old) == 0) newName[pair.old] = pair.now;
  Tree after;
  for (const auto& [name, content] : before) {
    const auto it = newName.find(name);
    after[it == newName.end() ? name : it->second] = content;
  }
  return after;
}

// ---- The fixture ------------------------------------------------------------------------------

class FileSystemMatrix : public ::testing::TestWithParam<MatrixCase> {
 protected:
  void SetUp() override {
    const MatrixCase& c = GetParam();
    figures_ = &ByFileSystem()[c.fs.name];
    ++figures_->cases;
    std::random_device random;
    work_ = fs::temp_directory_path() / ("corvane-fs-" + std::to_string(random()));
    // The program's journal, undo record and Trash, and what it writes, stay in the test's folder.
    fs::create_directories(work_ / "state");
    setenv("XDG_STATE_HOME", (work_ / "state").c_str(), 1);
    setenv("XDG_DATA_HOME", (work_ / "data").c_str(), 1);
    std::string skip, failure;
    mount_ = MountedFileSystem::Make(c.fs.kind, work_ / "mount", skip, failure);
    if (!mount_) {
      if (!skip.empty()) {
        ++figures_->skipped;
        GTEST_SKIP() << c.fs.name << ": " << skip;
      }
      FAIL() << c.fs.name << ": " << failure;
    }
    const fs::path root = mount_->Root();
    fs::create_directories(root / "c" / "photos" / "trip");
    // The backup lives beside the files, so that its copy, its staging and its exchange meet the
    // same file system; on a card that cannot hold it, on the user's own disk.
    windows_ = c.fs.renamesFolders ? root / "win" : work_ / "win";
    fs::create_directories(windows_);
    std::ofstream(root / "c" / "settings.ini") << "[Settings]\n";
    drives_ = "c:=" + (root / "c").string() + ";c:\\windows=" + windows_.string();
    // A FUSE daemon that hangs would hold the program, and the test, for good.
    watchdog_ = std::thread([this] {
      std::unique_lock lock(mutex_);
      if (!ended_.wait_for(lock, std::chrono::seconds(60), [this] { return done_; })) {
        hung_ = true;
        mount_->EndDaemons();
      }
    });
  }

  void TearDown() override {
    if (watchdog_.joinable()) {
      {
        std::lock_guard lock(mutex_);
        done_ = true;
      }
      ended_.notify_all();
      watchdog_.join();
    }
    EXPECT_FALSE(hung_) << "the file system stopped answering; its daemon was ended";
    mount_.reset();
    std::error_code ignored;
    fs::remove_all(work_, ignored);
  }

  fs::path Photos() const { return mount_->Root() / "c" / "photos"; }
  fs::path Trip() const { return Photos() / "trip"; }
  fs::path Backup() const { return windows_ / "temp" / "corvane" / "backup"; }
  bool RenamesFolders() const { return GetParam().fs.renamesFolders; }
  bool FoldsCase() const { return GetParam().fs.foldsCase; }

  // Makes the files (a path may name a subfolder: "raw/a.cr2") and returns the tree they make.
  Tree MakeFiles(const Tree& files) {
    for (const auto& [relative, content] : files) {
      fs::create_directories((Trip() / relative).parent_path());
      std::ofstream(Trip() / relative, std::ios::binary) << content;
    }
    return TreeOf(Trip());
  }

  // A rename that keeps the names (--filter-only) takes no master name: `master` is then "".
  std::vector<std::string> Args(const std::string& command, const std::string& master,
                                const std::vector<std::string>& extra) const {
    std::vector<std::string> args = {command, Trip().string(), "--settings",
                                     (mount_->Root() / "c" / "settings.ini").string()};
    if (!master.empty()) args.insert(args.end(), {"--master", master, "--counter", "1"});
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  }

  ProgramRun Corvane(const std::vector<std::string>& args) const {
    return RunProgram(args, drives_);
  }

  // What the preview promises for the rename of `master` with `extra`.
  std::vector<Pair> Preview(const std::string& master, const std::vector<std::string>& extra) {
    std::vector<std::string> args = Args("preview", master, extra);
    args.push_back("--json");
    const ProgramRun run = Corvane(args);
    // 1: some files would keep their names.
    EXPECT_TRUE(run.code == 0 || run.code == 1) << run.err;
    return PairsOf(run.out);
  }

  ProgramRun Rename(const std::string& master, std::vector<std::string> extra) {
    extra.push_back("--yes");
    return Corvane(Args("rename", master, extra));
  }

  // Compares a folder with what it must hold, counts the figures and names every difference.
  // A content is lost when no file of the drive holds it.
  void ExpectTree(const fs::path& folder, const Tree& wanted, const std::string& label) {
    const Tree found = TreeOf(folder);
    std::multiset<std::string> contents;
    for (const auto& [name, content] : TreeOf(mount_->Root() / "c"))
      if (name.back() != '/') contents.insert(content);
    for (const auto& [name, content] : wanted) {
      if (name.back() == '/') continue;
      ++figures_->files;
      if (contents.count(content) == 0) ++figures_->lost;
      const auto it = found.find(name);
      if (it != found.end() && it->second != content) ++figures_->replaced;
    }
    EXPECT_EQ(found, wanted) << label << " in " << folder;
  }

  MatrixFigures* figures_ = nullptr;
  fs::path work_;
  std::unique_ptr<MountedFileSystem> mount_;
  fs::path windows_;
  std::string drives_;
  std::thread watchdog_;
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  std::atomic<bool> hung_{false};
};

Tree Numbered(int count) {
  Tree files;
  for (int i = 1; i <= count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "IMG_%04d.jpg", i);
    files[name] = "photo " + std::to_string(i) + std::string(static_cast<std::size_t>(i * 37), '#');
  }
  return files;
}

TEST_P(FileSystemMatrix, Case) {
  switch (GetParam().op) {
    case Operation::Counter: {
      const Tree before = MakeFiles(Numbered(6));
      const std::vector<Pair> pairs = Preview("Rome_", {});
      ASSERT_EQ(pairs.size(), 6u);
      const ProgramRun run = Rename("Rome_", {});
      EXPECT_EQ(run.code, 0) << run.err;
      EXPECT_EQ(run.err, "Files Renamed!\n");
      ExpectTree(Trip(), Renamed(before, pairs), "renamed");
      EXPECT_EQ(TreeOf(Trip()).count("Rome_1.jpg"), 1u);
      break;
    }
    case Operation::Backup: {
      Tree files = Numbered(5);
      files["raw/IMG_0001.CR2"] = "raw one";
      files[".hidden"] = "hidden";
      const Tree before = MakeFiles(files);
      const std::vector<Pair> pairs = Preview("Rome_", {"--backup"});
      const ProgramRun run = Rename("Rome_", {"--backup"});
      EXPECT_EQ(run.code, 0) << run.err;
      ExpectTree(Trip(), Renamed(before, pairs), "renamed");
      ExpectTree(Backup(), before, "the backup");
      break;
    }
    case Operation::FolderRenamed: {
      Tree files = Numbered(5);
      files["raw/IMG_0001.CR2"] = "raw one";
      const Tree before = MakeFiles(files);
      const std::vector<Pair> pairs = Preview("Rome_", {"--backup", "--rename-folder"});
      const ProgramRun run = Rename("Rome_", {"--backup", "--rename-folder"});
      EXPECT_EQ(run.code, RenamesFolders() ? 0 : 1) << run.err;
      // Where the file system refuses the folder's rename, the report says why.
      EXPECT_EQ(run.err.rfind(RenamesFolders() ? "Files and Source Folder Renamed!\n"
                                               : "Files Renamed! Source Folder Not Renamed!\nThe "
                                                 "source folder kept its name: the rename failed (",
                              0),
                0u)
          << run.err;
      EXPECT_EQ(fs::exists(Trip()), !RenamesFolders());
      ExpectTree(RenamesFolders() ? Photos() / "Rome" : Trip(), Renamed(before, pairs),
                 "renamed with the folder");
      const ProgramRun undo = Corvane({"undo"});
      EXPECT_EQ(undo.code, 0) << undo.err;
      EXPECT_FALSE(fs::exists(Photos() / "Rome"));
      ExpectTree(Trip(), before, "undone");
      break;
    }
    case Operation::Undo: {
      Tree files = Numbered(5);
      files["raw/deep/IMG_0001.CR2"] = "raw one";
      const Tree before = MakeFiles(files);
      const std::vector<Pair> pairs = Preview("Rome_", {"--backup"});
      ASSERT_EQ(Rename("Rome_", {"--backup"}).code, 0);
      ExpectTree(Trip(), Renamed(before, pairs), "renamed");
      // A file edited after the rename is not the rename's: undo moves it to the Trash.
      const std::string edited = pairs.at(2).now;
      const std::string content = corvane_test::ReadAll(Trip() / edited);
      std::ofstream(Trip() / edited, std::ios::binary | std::ios::trunc) << content << " edited";
      const ProgramRun undo = Corvane({"undo"});
      EXPECT_EQ(undo.code, 0) << undo.err;
      // Where no Trash can take it (an SMB share through smbnetfs has no top folder to hold one)
      // the edited file stays where it is, beside the restored ones.
      Tree wanted = before;
      const bool trashed = !fs::exists(Trip() / edited);
      if (!trashed) wanted[edited] = content + " edited";
      if (trashed) {
        EXPECT_EQ(undo.err,
                  "Undo Done - 1 File Added Or Changed After Renaming Was Moved To The Trash!\n");
      }
      ExpectTree(Trip(), wanted, "undone");
      EXPECT_TRUE(trashed || GetParam().fs.kind == FileSystem::Smb) << undo.err;
      const ProgramRun again = Corvane({"undo"});
      EXPECT_EQ(again.code, 3) << again.err;
      break;
    }
    case Operation::KilledAndRecovered: {
      const Tree before = MakeFiles(Numbered(40));
      const std::vector<std::string> args = Args("rename", "Rome_", {"--yes"});
      // On a file system without an exclusive rename each file asks twice: the kill still
      // falls in the middle of the pass.
      const ProgramRun pass = RunProgramKilledAt(args, drives_, Call::RenameNoReplace, 20);
      if (!pass.why.empty()) GTEST_SKIP() << "the program cannot be traced here: " << pass.why;
      ASSERT_TRUE(pass.killed) << pass.code << " " << pass.err;
      const ProgramRun recover = Corvane({"recover", "--yes"});
      EXPECT_EQ(recover.code, 0) << recover.err;
      EXPECT_EQ(recover.err.rfind("The old names are back in ", 0), 0u) << recover.err;
      ExpectTree(Trip(), before, "recovered");
      break;
    }
    case Operation::CaseNames: {
      // Where the file system folds case, the pairs cannot exist: each name once.
      Tree files = {{"holiday photo.jpg", "holiday"}, {"Sub/a.txt", "upper a"}};
      // fusefat changes the case of a name that fits 8.3 ("Beach.JPG" to "Beach.jpg") so that
      // removing the file afterwards never returns: that name is left out on FAT.
      if (GetParam().fs.kind != FileSystem::Fat) files["Beach.JPG"] = "upper beach";
      if (!FoldsCase()) {
        files["beach.jpg"] = "lower beach";
        files["sub/b.txt"] = "lower b";
      }
      const Tree before = MakeFiles(files);
      ASSERT_EQ(before, TreeOf(Trip()));
      const std::vector<Pair> pairs = Preview("", {"--filter-only", "--smart-case", "--backup"});
      const ProgramRun run = Rename("", {"--filter-only", "--smart-case", "--backup"});
      const Tree after = TreeOf(Trip());
      // A change of case alone renames on every file system.
      EXPECT_EQ(after.count("Holiday Photo.jpg"), 1u) << run.err;
      // Where both are there, "Beach.JPG" and "beach.jpg" both become "Beach.jpg", each the other
      // file's name in another case, which a rename never replaces: both keep their names.
      std::set<std::string> kept;
      if (!FoldsCase()) kept = {"Beach.JPG", "beach.jpg"};
      EXPECT_EQ(run.code, kept.empty() ? 0 : 1) << run.err;
      if (!kept.empty()) {
        EXPECT_EQ(Summary(run.err), "Files Renamed! 2 Files Kept Their Names.");
      }
      ExpectTree(Trip(), Renamed(before, pairs, kept), "case changed");
      const ProgramRun undo = Corvane({"undo"});
      EXPECT_EQ(undo.code, 0) << undo.err;
      ExpectTree(Trip(), before, "undone");
      break;
    }
    case Operation::NonAscii: {
      const std::string master = "Reise \u00e4_";
      const std::vector<std::string> extra = {"--backup", "--rename-folder"};
      const bool takes = static_cast<bool>(std::ofstream(Trip() / "caf\u00e9.probe"));
      fs::remove(Trip() / "caf\u00e9.probe");
      if (!takes) {
        // A file system that takes no such name (fusefat): each file and the folder keep their
        // names, and the report says so.
        const Tree before = MakeFiles({{"plain.jpg", "plain"}, {"IMG_0002.jpg", "two"}});
        const ProgramRun run = Rename(master, extra);
        EXPECT_EQ(run.code, 1) << run.err;
        EXPECT_EQ(Summary(run.err),
                  "No Files Renamed! 2 Files Kept Their Names. Source Folder Not Renamed!");
        ExpectTree(Trip(), before, "kept");
        break;
      }
      const Tree before = MakeFiles({{"caf\u00e9.jpg", "cafe"},
                                     {"\u65e5\u672c\u306e\u65c5.jpg", "japan"},
                                     {"\u00d6lbild.JPG", "oil"},
                                     {"\u03a9mega 2.jpg", "omega"},
                                     {"M\u00fcnchen/Bild \u00e4.jpg", "munich"}});
      const std::vector<Pair> pairs = Preview(master, extra);
      const ProgramRun run = Rename(master, extra);
      EXPECT_EQ(run.code, RenamesFolders() ? 0 : 1) << run.err;
      ExpectTree(RenamesFolders() ? Photos() / "Reise \u00e4" : Trip(), Renamed(before, pairs),
                 "renamed");
      const ProgramRun undo = Corvane({"undo"});
      EXPECT_EQ(undo.code, 0) << undo.err;
      ExpectTree(Trip(), before, "undone");
      break;
    }
    case Operation::LongestName: {
      // The longest name this file system takes in this folder, found by trying.
      std::size_t longest = 0;
      for (std::size_t length = 255; length > 8 && longest == 0; --length) {
        const std::string name = std::string(length - 4, 'L') + ".jpg";
        if (std::ofstream(Trip() / name)) longest = length;
        std::error_code ignored;
        fs::remove(Trip() / name, ignored);
      }
      ASSERT_GT(longest, 8u);
      const std::string longName = std::string(longest - 4, 'L') + ".jpg";
      const Tree before = MakeFiles({{longName, "long"}, {"b.jpg", "short"}});
      const std::vector<Pair> pairs = Preview("x", {"--backup"});
      ASSERT_EQ(Rename("x", {"--backup"}).code, 0);
      ExpectTree(Trip(), Renamed(before, pairs), "renamed");
      EXPECT_EQ(Corvane({"undo"}).code, 0);
      ExpectTree(Trip(), before, "undone to the longest name");
      // The program's own longest name, and one longer than the file system takes: those files
      // keep their names and the report says so.
      const std::string fits(longest - 5, 'm');
      const std::vector<Pair> fitting = Preview(fits, {});
      ASSERT_EQ(Rename(fits, {}).code, 0);
      ExpectTree(Trip(), Renamed(before, fitting), "renamed to the longest name");
      const Tree renamed = TreeOf(Trip());
      // Beyond 255 bytes the program refuses the master name itself; below it, the file system's
      // refusal keeps each file's name.
      const ProgramRun tooLong = Rename(fits + "mm", {});
      if (longest + 1 > 255) {
        EXPECT_EQ(tooLong.code, 3) << tooLong.err;
        EXPECT_EQ(tooLong.err, "Invalid Master Name!\n");
      } else {
        EXPECT_EQ(tooLong.code, 1) << tooLong.err;
        EXPECT_EQ(Summary(tooLong.err), "No Files Renamed! 2 Files Kept Their Names.");
      }
      ExpectTree(Trip(), renamed, "kept");
      break;
    }
    case Operation::RefusedName: {
      // A name Windows reserves: NTFS mounted with windows_names refuses it, so that file keeps
      // its name and the report says so; the other file systems take it.
      const Tree before = MakeFiles(Numbered(3));
      const std::vector<std::string> extra = {"--filter-only", "--replace", "IMG_0002", "AUX"};
      const std::vector<Pair> pairs = Preview("", extra);
      const ProgramRun run = Rename("", extra);
      const bool refuses = GetParam().fs.kind == FileSystem::NtfsWindowsNames;
      std::set<std::string> kept;
      if (refuses) kept.insert("IMG_0002.jpg");
      EXPECT_EQ(run.code, refuses ? 1 : 0) << run.err;
      if (refuses) {
        EXPECT_EQ(Summary(run.err), "No Files Renamed! 1 File Kept Its Name.");
      }
      // A Samba server shows a name Windows reserves by a made-up short name: the server's disk
      // holds the name the user asked for.
      const bool mangles = GetParam().fs.kind == FileSystem::Smb;
      const fs::path held = mangles ? mount_->ServerRoot() / "c" / "photos" / "trip" : Trip();
      ExpectTree(held, Renamed(before, pairs, kept), "renamed");
      break;
    }
    case Operation::Chain: {
      // Renumbered one up: each new name is the next file's old one, a chain the pass runs from
      // its far end, so that no rename meets a name still taken.
      const Tree before = MakeFiles({{"IMG_1.jpg", "one"},
                                     {"IMG_2.jpg", "two"},
                                     {"IMG_3.jpg", "three"},
                                     {"IMG_4.jpg", "four"}});
      const std::vector<std::string> extra = {"--backup"};
      std::vector<std::string> args = Args("preview", "", extra);
      args.insert(args.end(), {"--master", "IMG_", "--counter", "2", "--json"});
      const std::vector<Pair> pairs = PairsOf(Corvane(args).out);
      ASSERT_EQ(pairs.size(), 4u);
      args = Args("rename", "", extra);
      args.insert(args.end(), {"--master", "IMG_", "--counter", "2", "--yes"});
      const ProgramRun run = Corvane(args);
      EXPECT_EQ(run.code, 0) << run.err;
      const Tree after = Renamed(before, pairs);
      EXPECT_EQ(after.at("IMG_5.jpg"), "four");
      ExpectTree(Trip(), after, "renumbered");
      const ProgramRun undo = Corvane({"undo"});
      EXPECT_EQ(undo.code, 0) << undo.err;
      ExpectTree(Trip(), before, "undone");
      break;
    }
  }
}

// A folder on the user's disk holding a name NTFS refuses under windows_names ("12:30.jpg"),
// backed up into a c:\windows on such a drive: the copy of that file fails, so the backup is not
// complete and no file is renamed; the report says which file and why.
TEST(FileSystemMatrixBackup, ANameTheBackupsFileSystemRefusesRenamesNothing) {
  std::random_device random;
  const fs::path work = fs::temp_directory_path() / ("corvane-fs-" + std::to_string(random()));
  fs::create_directories(work / "state");
  setenv("XDG_STATE_HOME", (work / "state").c_str(), 1);
  setenv("XDG_DATA_HOME", (work / "data").c_str(), 1);
  std::string skip, failure;
  {
    const auto ntfs =
        MountedFileSystem::Make(FileSystem::NtfsWindowsNames, work / "mount", skip, failure);
    if (!ntfs) {
      if (!skip.empty()) GTEST_SKIP() << skip;
      FAIL() << failure;
    }
    const fs::path trip = work / "c" / "photos" / "trip";
    fs::create_directories(trip);
    const Tree before = {{"12:30 beach.jpg", "colon"}, {"IMG_0001.jpg", "one"}};
    for (const auto& [name, content] : before) std::ofstream(trip / name) << content;
    std::ofstream(work / "c" / "settings.ini") << "[Settings]\n";
    const ProgramRun run = RunProgram(
        {"rename", trip.string(), "--master", "Rome_", "--counter", "1", "--backup", "--yes",
         "--settings", (work / "c" / "settings.ini").string()},
        "c:=" + (work / "c").string() + ";c:\\windows=" + (ntfs->Root() / "win").string());
    EXPECT_EQ(run.code, 3) << run.err;
    EXPECT_EQ(run.err.rfind("Backup Failed - No Files Renamed!\nCould Not Copy: ", 0), 0u)
        << run.err;
    EXPECT_NE(run.err.find("12:30 beach.jpg"), std::string::npos) << run.err;
    EXPECT_EQ(TreeOf(trip), before);
  }
  std::error_code ignored;
  fs::remove_all(work, ignored);
}

std::string CaseName(const ::testing::TestParamInfo<MatrixCase>& info) {
  return std::string(info.param.fs.name) + "_" + NameOf(info.param.op);
}

INSTANTIATE_TEST_SUITE_P(FileSystems, FileSystemMatrix, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
}  // namespace faults
