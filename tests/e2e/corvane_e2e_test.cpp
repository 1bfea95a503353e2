// The real program under Xvfb, driven by synthetic mouse and key events: a folder is renamed with
// backup, the renaming is undone, and the files and settings.ini are checked on disk; the picture
// viewer is opened from the thumbnail, stepped, run as a slideshow and closed.
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/test_data.h"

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

using corvane_test::ReadAll;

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

  // Runs the driver script under Xvfb, at most `seconds` long, with the sandbox, the program in it
  // and the drive table as its arguments (and `extra` after them); it must end with 0. The X
  // server is kept from resetting when its last client goes: a driver that kills the program and
  // starts it again would otherwise meet a server in the middle of its reset.
  void Drive(const char* driver, int seconds, const std::string& extra = "",
             const std::string& screen = "1280x800x24") {
    const std::string drives =
        "c:=" + (root_ / "c").string() + ";c:\\windows=" + (root_ / "win").string();
    std::string command = "timeout " + std::to_string(seconds) + " xvfb-run -a -s '-screen 0 " +
                          screen + " -noreset' " + Quote(driver) + " " + Quote(root_.string()) +
                          " " + Quote((root_ / "c" / "corvane" / "corvane").string()) + " " +
                          Quote(drives);
    if (!extra.empty()) command += " " + Quote(extra);
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << ReadAll(root_ / "driver.log");
    ASSERT_EQ(WEXITSTATUS(status), 0) << ReadAll(root_ / "driver.log");
  }

  fs::path root_;
};

TEST_F(CorvaneEndToEndTest, DragsRenamesWithBackupUndoesAndOpensHelp) {
  ASSERT_NO_FATAL_FAILURE(Drive(CORVANE_DRIVER, 50));

  const std::set<std::string> original{"IMG_4412.jpg", "IMG_4413.jpg", "notes.txt"};
  EXPECT_EQ(ReadAll(root_ / "moved.txt"), "-50 -25\n");

  // Master name "Trip", counter from 0, each file keeping its own extension, in list order.
  const std::set<std::string> renamed{"Trip0.jpg", "Trip1.jpg", "Trip2.txt"};
  EXPECT_EQ(Lines(root_ / "after-rename.txt"), renamed) << ReadAll(root_ / "driver.log");

  // The waiting undo was drawn (its spot no longer shows the unavailable look) and its first
  // click undid.
  EXPECT_GT(std::atoi(ReadAll(root_ / "undo-drawn.txt").c_str()), 200)
      << ReadAll(root_ / "undo-drawn.txt");
  // The undo restored the names and the contents from the backup.
  EXPECT_EQ(Lines(root_ / "after-undo.txt"), original);
  for (const std::string& name : original) {
    EXPECT_EQ(ReadAll(root_ / "c" / "photos" / "trip" / name), name);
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
    EXPECT_EQ(ReadAll(root_ / "opened.txt"),
              "1\n" + (root_ / "c" / "corvane" / "CorvaneHelp" / "index.html").string() + "\n");
  }

  // The first start registered the control library beside the program's platform library for
  // the user, in the sandbox's configuration folder.
  const fs::path kestrel = fs::path(CORVANE_PROGRAM).parent_path() / "KestrelOCX.so";
  if (fs::exists(kestrel)) {
    const std::string registry = ReadAll(root_ / "config" / "corvane" / "registry");
    EXPECT_NE(registry.find(fs::canonical(kestrel).string()), std::string::npos) << registry;
  }

  const std::string ini = ReadAll(root_ / "c" / "corvane" / "settings.ini");
  EXPECT_NE(ini.find("DoBackup:=Yes"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Path:=c:\\photos\\trip"), std::string::npos) << ini;
}

// The window killed as it begins its 1500th file rename of 3,000, then started again: it asks
// whether to put the old names back before it is used, and Yes gives every file its old name.
TEST_F(CorvaneEndToEndTest, AWindowKilledMidRenameOffersTheOldNamesBack) {
  const fs::path trip = root_ / "c" / "photos" / "trip";
  for (const auto& entry : fs::directory_iterator(trip)) fs::remove(entry.path());
  std::set<std::string> original;
  for (int i = 1; i <= 3000; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "DSC_%04d.jpg", i);
    std::ofstream(trip / name) << "photograph " << i;
    original.insert(name);
  }
  std::ofstream(root_ / "c" / "corvane" / "settings.ini")
      << "[Settings]\nDoBackup:=No\n[Corvane v5.5]\nPath:=c:\\photos\\trip\n";
  ASSERT_NO_FATAL_FAILURE(Drive(CORVANE_INTERRUPTED_DRIVER, 90, CORVANE_KILL_AT_CALL));

  // Killed where it was meant to be: 1,499 files renamed, the journal in place.
  EXPECT_EQ(ReadAll(root_ / "killed.txt"), "0\n") << ReadAll(root_ / "driver.log");
  const std::set<std::string> afterKill = Lines(root_ / "after-kill.txt");
  EXPECT_EQ(afterKill.size(), 3000u);
  EXPECT_EQ(std::count_if(afterKill.begin(), afterKill.end(),
                          [](const std::string& name) { return name.rfind("Trip", 0) == 0; }),
            1499);
  EXPECT_TRUE(Lines(root_ / "state-after-kill.txt").contains("journal"));

  EXPECT_EQ(Lines(root_ / "after-recovery.txt"), original) << ReadAll(root_ / "driver.log");
  EXPECT_FALSE(Lines(root_ / "state-after-recovery.txt").contains("journal"));
  for (int i : {1, 1499, 1500, 3000}) {
    char name[32];
    std::snprintf(name, sizeof name, "DSC_%04d.jpg", i);
    EXPECT_EQ(ReadAll(trip / name), "photograph " + std::to_string(i));
  }
}

// A folder typed key by key beside its case twin is the folder listed and renamed; its files,
// every new name held by the next one, are renumbered; the file whose name a folder holds keeps it.
TEST_F(CorvaneEndToEndTest, AFolderTypedBesideItsCaseTwinIsRenumberedAlone) {
  const fs::path photos = root_ / "c" / "Case" / "Photos";
  fs::create_directories(photos / "Trip_5.jpg");
  fs::create_directories(root_ / "c" / "Case" / "photos");
  for (int i = 0; i < 4; ++i)
    std::ofstream(photos / ("Trip_" + std::to_string(i) + ".jpg")) << "picture " << i;
  std::ofstream(photos / "x.jpg") << "x";
  std::ofstream(root_ / "c" / "Case" / "photos" / "lower.jpg") << "lower";
  ASSERT_NO_FATAL_FAILURE(Drive(CORVANE_TYPED_PATH_DRIVER, 60));

  const std::string log = ReadAll(root_ / "driver.log");
  EXPECT_EQ(Lines(root_ / "after-Photos.txt"),
            (std::set<std::string>{"Trip_1.jpg", "Trip_2.jpg", "Trip_3.jpg", "Trip_4.jpg",
                                   "Trip_5.jpg", "x.jpg"}))
      << log;
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(ReadAll(photos / ("Trip_" + std::to_string(i + 1) + ".jpg")),
              "picture " + std::to_string(i));
  EXPECT_EQ(ReadAll(photos / "x.jpg"), "x");
  EXPECT_EQ(Lines(root_ / "after-photos.txt"), std::set<std::string>{"lower.jpg"}) << log;
}

// "key value" lines of the viewer's driver.
std::map<std::string, std::string> Notes(const fs::path& file) {
  std::map<std::string, std::string> notes;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    const std::size_t space = line.find(' ');
    if (space != std::string::npos) notes[line.substr(0, space)] = line.substr(space + 1);
  }
  return notes;
}

// "r g b" -> the colour's channels.
std::array<int, 3> Rgb(const std::string& text) {
  std::array<int, 3> rgb{-1, -1, -1};
  std::istringstream(text) >> rgb[0] >> rgb[1] >> rgb[2];
  return rgb;
}

TEST_F(CorvaneEndToEndTest, TheThumbnailOpensTheViewerThatStepsAndComesBack) {
  if (!OnPath("import") || !OnPath("xprop") || !OnPath("wmctrl"))
    GTEST_SKIP() << "import, xprop or wmctrl is not installed";
  const fs::path trip = root_ / "c" / "photos" / "trip";
  // Two photographs, red and blue, and a file that is not a picture between them and the wrap.
  const std::string make =
      "convert -size 640x480 xc:'#d02020' " + Quote((trip / "IMG_4412.jpg").string()) +
      " && convert -size 480x640 xc:'#2040d0' " + Quote((trip / "IMG_4413.jpg").string());
  ASSERT_EQ(std::system(make.c_str()), 0);
  ASSERT_NO_FATAL_FAILURE(Drive(CORVANE_VIEWER_DRIVER, 60));

  auto notes = Notes(root_ / "viewer.txt");
  const std::string seen = ReadAll(root_ / "viewer.txt");
  EXPECT_EQ(notes["picture-window"], "0 0 1280 800") << seen;
  // The panel in the lower right corner, 242 x 96, kept above the others.
  EXPECT_EQ(notes["panel-state"].find("_NET_WM_STATE_ABOVE") != std::string::npos, true) << seen;
  EXPECT_EQ(notes["panel"].substr(notes["panel"].find(' ', 3) + 1), "242 96") << seen;
  EXPECT_NE(notes["main-state"].find("_NET_WM_STATE_HIDDEN"), std::string::npos) << seen;
  const auto red = [](const std::array<int, 3>& c) { return c[0] > 150 && c[2] < 90; };
  const auto blue = [](const std::array<int, 3>& c) { return c[2] > 150 && c[0] < 90; };
  EXPECT_TRUE(red(Rgb(notes["first"]))) << seen;
  EXPECT_TRUE(blue(Rgb(notes["next"]))) << seen;
  // The panel's own dark background, not the blue picture beneath it.
  const auto panel = Rgb(notes["panel-after-step"]);
  EXPECT_TRUE(panel[0] < 90 && panel[1] < 110 && panel[2] < 140 && panel[2] > 40) << seen;
  // The slideshow passed over notes.txt and wrapped to the first picture.
  EXPECT_TRUE(red(Rgb(notes["slideshow"]))) << seen;
  EXPECT_EQ(notes["closed-picture"], "0") << seen;
  EXPECT_EQ(notes["closed-main-state"].find("_NET_WM_STATE_HIDDEN"), std::string::npos) << seen;
  EXPECT_EQ(notes["reopened"], "yes") << seen;
  EXPECT_EQ(notes["escaped-picture"], "0") << seen;
  EXPECT_EQ(notes["wm-closed-windows"], "0") << seen;
  EXPECT_EQ(notes["wm-closed-main-state"].find("_NET_WM_STATE_HIDDEN"), std::string::npos) << seen;
}

// A file and then a folder dragged from another program onto the main window over X's
// drag-and-drop protocol: each is taken, the file opens its folder, the folder itself; the folder
// last opened is the one the window stores when it closes.
TEST_F(CorvaneEndToEndTest, AFileAndAFolderDraggedFromAnotherProgramOpen) {
  fs::create_directories(root_ / "c" / "music" / "albums");
  fs::create_directories(root_ / "c" / "photos" / "other");
  std::ofstream(root_ / "c" / "music" / "albums" / "cover.jpg") << "cover";
  ASSERT_NO_FATAL_FAILURE(Drive(CORVANE_DROP_DRIVER, 60, CORVANE_DRAG_SOURCE));
  const std::string seen = ReadAll(root_ / "drops.txt") + ReadAll(root_ / "driver.log");
  EXPECT_EQ(ReadAll(root_ / "drops.txt"), "file dropped\nfolder dropped\n") << seen;
  const std::string ini = ReadAll(root_ / "c" / "corvane" / "settings.ini");
  EXPECT_NE(ini.find("Path:=c:\\photos\\other"), std::string::npos) << ini << seen;
}

// "name left top width height" lines of the windows' driver: each window's outer rectangle.
struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
};
std::map<std::string, Rect> Rects(const fs::path& file) {
  std::map<std::string, Rect> rects;
  std::ifstream in(file);
  std::string name;
  for (Rect r; in >> name >> r.left >> r.top >> r.width >> r.height;) rects[name] = r;
  return rects;
}

// Under a window manager on a 1600 x 1200 screen, Settings, About, Update Check and a message box
// open centred over the main window; with the main window partly off the screen they still open
// wholly on it.
TEST_F(CorvaneEndToEndTest, SecondaryWindowsOpenOverTheMainWindowAndOnTheScreen) {
  for (const char* tool : {"openbox", "xwininfo", "xprop", "wmctrl"}) {
    if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
  }
  ASSERT_NO_FATAL_FAILURE(Drive(CORVANE_WINDOWS_DRIVER, 90, "", "1600x1200x24"));
  const auto rects = Rects(root_ / "windows.txt");
  const std::string seen = ReadAll(root_ / "windows.txt") + ReadAll(root_ / "driver.log");
  for (const std::string suffix : {"", "-cornered"}) {
    ASSERT_TRUE(rects.contains("main" + suffix)) << seen;
    const Rect main = rects.at("main" + suffix);
    for (const std::string window : {"settings", "about", "update", "message"}) {
      SCOPED_TRACE(window + suffix);
      ASSERT_TRUE(rects.contains(window + suffix)) << seen;
      const Rect r = rects.at(window + suffix);
      EXPECT_GE(r.left, 0) << seen;
      EXPECT_GE(r.top, 0) << seen;
      EXPECT_LE(r.left + r.width, 1600) << seen;
      EXPECT_LE(r.top + r.height, 1200) << seen;
      if (!suffix.empty()) continue;
      // Centred: the two centres at most a pixel apart (odd differences of size round down).
      EXPECT_LE(std::abs(2 * r.left + r.width - (2 * main.left + main.width)), 2) << seen;
      EXPECT_LE(std::abs(2 * r.top + r.height - (2 * main.top + main.height)), 2) << seen;
    }
  }
  // Pushed against the screen's bottom edge, the taller windows end on it.
  EXPECT_EQ(rects.at("about-cornered").top + rects.at("about-cornered").height, 1200) << seen;
  EXPECT_EQ(rects.at("settings-cornered").top + rects.at("settings-cornered").height, 1200) << seen;
}

}  // namespace
