// The real program under Xvfb, driven by synthetic mouse and key events: a folder is renamed with
// backup, the renaming is undone, and the files and settings.ini are checked on disk.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    if (!dir.empty() && access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::set<std::string> Lines(const fs::path& file) {
  std::set<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.insert(line);
  }
  return lines;
}

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

void WriteScript(const fs::path& file, const std::string& text) {
  std::ofstream(file) << text;
  fs::permissions(file, fs::perms::owner_all);
}

class CorvaneEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"xvfb-run", "xdotool", "Xvfb"}) {
      if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
    }
    if (!fs::exists(CORVANE_PROGRAM)) GTEST_SKIP() << "the program is not built";
    std::random_device rd;
    root_ = fs::temp_directory_path() / ("corvane-e2e-" + std::to_string(rd()));
    fs::create_directories(root_ / "c" / "corvane");
    fs::create_directories(root_ / "c" / "photos" / "trip");
    fs::create_directories(root_ / "win" / "temp" / "corvane" / "backup");
    // The program runs from its own folder inside the sandbox, so settings.ini is the sandbox's.
    fs::copy_file(CORVANE_PROGRAM, root_ / "c" / "corvane" / "corvane");
    for (const char* name : {"IMG_4412.jpg", "IMG_4413.jpg", "notes.txt"}) {
      std::ofstream(root_ / "c" / "photos" / "trip" / name) << name;
    }
    const fs::path help = fs::path(CORVANE_PROGRAM).parent_path() / "CorvaneHelp";
    if (fs::exists(help)) {
      fs::copy(help, root_ / "c" / "corvane" / "CorvaneHelp", fs::copy_options::recursive);
    }
    if (fs::exists(help.string() + ".chm")) {
      fs::copy_file(help.string() + ".chm", root_ / "c" / "corvane" / "CorvaneHelp.chm");
    }
    // The desktop of the sandbox: no viewer for compiled help, and an opener that notes what it
    // was given, one argument per line.
    fs::create_directories(root_ / "bin");
    WriteScript(root_ / "bin" / "xdg-mime", "#!/bin/sh\nexit 0\n");
    WriteScript(root_ / "bin" / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > " +
                                                Quote((root_ / "opened.txt").string()) + "\n");
    std::ofstream(root_ / "c" / "corvane" / "settings.ini")
        << "[Settings]\nDoBackup:=Yes\n[Corvane v5.5]\nPath:=c:\\photos\\trip\n";
  }

  void TearDown() override {
    std::error_code ec;
    if (!root_.empty()) fs::remove_all(root_, ec);
  }

  fs::path root_;
};

TEST_F(CorvaneEndToEndTest, DragsRenamesWithBackupUndoesAndOpensHelp) {
  const std::string drives =
      "c:=" + (root_ / "c").string() + ";c:\\windows=" + (root_ / "win").string();
  const std::string command = "timeout 50 xvfb-run -a -s '-screen 0 1280x800x24' " +
                              Quote(CORVANE_DRIVER) + " " + Quote(root_.string()) + " " +
                              Quote((root_ / "c" / "corvane" / "corvane").string()) + " " +
                              Quote(drives);
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << ReadText(root_ / "driver.log");
  ASSERT_EQ(WEXITSTATUS(status), 0) << ReadText(root_ / "driver.log");

  const std::set<std::string> original{"IMG_4412.jpg", "IMG_4413.jpg", "notes.txt"};
  EXPECT_EQ(ReadText(root_ / "moved.txt"), "-50 -25\n");

  // Master name "Trip", counter from 0, each file keeping its own extension, in list order.
  const std::set<std::string> renamed{"Trip0.jpg", "Trip1.jpg", "Trip2.txt"};
  EXPECT_EQ(Lines(root_ / "after-rename.txt"), renamed) << ReadText(root_ / "driver.log");

  // The undo restored the names and the contents from the backup.
  EXPECT_EQ(Lines(root_ / "after-undo.txt"), original);
  for (const std::string& name : original) {
    EXPECT_EQ(ReadText(root_ / "c" / "photos" / "trip" / name), name);
  }
  // The backup holds the copy of the folder taken before the rename.
  const fs::path backup = root_ / "win" / "temp" / "corvane" / "backup";
  bool backedUp = false;
  for (const auto& entry : fs::recursive_directory_iterator(backup)) {
    if (entry.path().filename() == "IMG_4412.jpg") backedUp = true;
  }
  EXPECT_TRUE(backedUp);

  // Help: the HTML pages beside the program, handed over as one argument.
  if (fs::exists(root_ / "c" / "corvane" / "CorvaneHelp" / "index.html")) {
    EXPECT_EQ(ReadText(root_ / "opened.txt"),
              "1\n" + (root_ / "c" / "corvane" / "CorvaneHelp" / "index.html").string() + "\n");
  }

  // The first start registered the control library beside the program's platform library for
  // the user, in the sandbox's configuration folder.
  const fs::path kestrel = fs::path(CORVANE_PROGRAM).parent_path() / "KestrelOCX.so";
  if (fs::exists(kestrel)) {
    const std::string registry = ReadText(root_ / "config" / "corvane" / "registry");
    EXPECT_NE(registry.find(fs::canonical(kestrel).string()), std::string::npos) << registry;
  }

  const std::string ini = ReadText(root_ / "c" / "corvane" / "settings.ini");
  EXPECT_NE(ini.find("DoBackup:=Yes"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Path:=c:\\photos\\trip"), std::string::npos) << ini;
}

}  // namespace
