#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/controls/controls.h"
#include "tests/platform/controls/controls_fixture.h"

namespace vb {
namespace {

struct NavigationForm : Form {
  NavigationForm() : Form("frmMain") {}
  DriveListBox drv1{*this, "drv1"};
  DirListBox dir1{*this, "dir1"};
};

// c: holds a few folders, d: is a second ready drive, e: a drive without a medium.
class DirListBoxTest : public testing::ToolkitTest {
 protected:
  std::string DriveTable() const override {
    return ToolkitTest::DriveTable() + ";d:=" + Host("d") + ";e:=" + Host("no-medium");
  }
  void SetUp() override {
    ToolkitTest::SetUp();
    MakeFolders("c", {"photos/trip", "photos/Alpha", "photos/beta", "photos/.hidden", "music"});
    MakeFolders("d", {"backup/old"});
    std::ofstream(Host("c/photos/file.jpg")) << "x";
    form = std::make_unique<NavigationForm>();
    form->Show();
  }
  void TearDown() override {
    form.reset();
    ToolkitTest::TearDown();
  }
  std::vector<std::string> Labels() const {
    std::vector<std::string> out;
    for (const auto& e : form->dir1.Entries()) out.push_back(e.label);
    return out;
  }
  std::unique_ptr<NavigationForm> form;
};

TEST_F(DirListBoxTest, EntriesAreTheAncestorsThenTheVisibleSubfoldersSorted) {
  ASSERT_TRUE(form->dir1.SetPath("c:\\photos"));
  EXPECT_EQ(Labels(), (std::vector<std::string>{"c:\\", "photos", "Alpha", "beta", "trip"}));
  const auto& entries = form->dir1.Entries();
  const int depths[] = {0, 1, 2, 2, 2};
  const bool open[] = {true, true, false, false, false};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].depth, depths[i]) << i;
    EXPECT_EQ(entries[i].open, open[i]) << i;
  }
  EXPECT_EQ(entries[0].path, "c:\\");
  EXPECT_EQ(entries[4].path, "c:\\photos\\trip");
  EXPECT_EQ(form->dir1.ListIndex(), 1);
}

TEST_F(DirListBoxTest, PathTextsAreTakenInTheListsForm) {
  const std::pair<const char*, const char*> cases[] = {{"c:\\photos\\trip", "c:\\photos\\trip"},
                                                       {"C:/photos//trip\\", "c:\\photos\\trip"},
                                                       {"c:\\photos\\trip\\..", "c:\\photos"},
                                                       {"c:\\", "c:\\"},
                                                       {"c:\\\\", "c:\\"},
                                                       {"c:\\photos\\.\\trip", "c:\\photos\\trip"}};
  for (const auto& [given, path] : cases) {
    EXPECT_TRUE(form->dir1.SetPath(given)) << given;
    EXPECT_EQ(form->dir1.Path(), path) << given;
  }
  ASSERT_TRUE(form->dir1.SetPath("c:\\"));
  EXPECT_EQ(Labels(), (std::vector<std::string>{"c:\\", "music", "photos"}));
  EXPECT_EQ(form->dir1.ListIndex(), 0);
}

TEST_F(DirListBoxTest, AChangedPathRunsChangeOnce) {
  std::vector<std::string> seen;
  form->dir1.Change = [&] { seen.push_back(form->dir1.Path()); };
  ASSERT_TRUE(form->dir1.SetPath("c:\\photos"));
  ASSERT_TRUE(form->dir1.SetPath("c:\\photos\\"));
  ASSERT_TRUE(form->dir1.SetPath("c:\\music"));
  EXPECT_EQ(seen, (std::vector<std::string>{"c:\\photos", "c:\\music"}));
}

TEST_F(DirListBoxTest, PathsThatCannotBeReadFailAndChangeNothing) {
  ASSERT_TRUE(form->dir1.SetPath("c:\\photos"));
  int changes = 0;
  form->dir1.Change = [&] { ++changes; };
  for (const char* path :
       {"c:\\missing", "c:\\photos\\file.jpg", "e:\\", "e:", "q:\\", "photos", "", "c:photos"}) {
    EXPECT_FALSE(form->dir1.SetPath(path)) << path;
    EXPECT_EQ(form->dir1.Path(), "c:\\photos") << path;
  }
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(Labels().size(), 5u);
}

TEST_F(DirListBoxTest, ADriveTextTakesTheDrivesCurrentFolder) {
  ASSERT_TRUE(form->dir1.SetPath("d:"));
  EXPECT_EQ(form->dir1.Path(), "d:\\");
  ASSERT_TRUE(form->dir1.SetPath("d:\\backup\\old"));
  ASSERT_TRUE(form->dir1.SetPath("c:\\photos\\trip"));
  ASSERT_TRUE(form->dir1.SetPath("d: [BACKUP DISK]"));
  EXPECT_EQ(form->dir1.Path(), "d:\\backup\\old");
  ASSERT_TRUE(form->dir1.SetPath("C:"));
  EXPECT_EQ(form->dir1.Path(), "c:\\photos\\trip");
}

TEST_F(DirListBoxTest, ClickSelectsAndOpeningSetsThePath) {
  ASSERT_TRUE(form->dir1.SetPath("c:\\photos"));
  int clicks = 0, changes = 0;
  form->dir1.Click = [&] { ++clicks; };
  form->dir1.Change = [&] { ++changes; };
  form->dir1.UserSelect(4);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(form->dir1.ListIndex(), 4);
  EXPECT_EQ(form->dir1.Path(), "c:\\photos");
  form->dir1.UserOpen(4);
  EXPECT_EQ(form->dir1.Path(), "c:\\photos\\trip");
  EXPECT_EQ(changes, 1);
  form->dir1.UserOpen(0);
  EXPECT_EQ(form->dir1.Path(), "c:\\");
  form->dir1.UserSelect(-1);
  form->dir1.UserOpen(100);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(changes, 2);
}

TEST_F(DirListBoxTest, OpeningAFolderThatVanishedRereadsTheList) {
  ASSERT_TRUE(form->dir1.SetPath("c:\\photos"));
  std::filesystem::remove(Host("c/photos/trip"));
  form->dir1.UserOpen(4);
  EXPECT_EQ(form->dir1.Path(), "c:\\photos");
  EXPECT_EQ(Labels(), (std::vector<std::string>{"c:\\", "photos", "Alpha", "beta"}));
}

TEST_F(DirListBoxTest, DriveListShowsTheDrivesAndRunsChange) {
  std::vector<std::string> expected;
  for (const auto& d : win::DriveList()) {
    const std::string label = win::DriveLabel(d);
    expected.push_back(label.empty() ? d : d + " [" + label + "]");
  }
  EXPECT_EQ(form->drv1.Entries(), expected);
  EXPECT_EQ(form->drv1.Drive().substr(0, 2), "c:");
  int changes = 0;
  form->drv1.Change = [&] { ++changes; };
  form->drv1.SetDrive("D:");
  EXPECT_EQ(form->drv1.Drive().substr(0, 2), "d:");
  form->drv1.SetDrive(form->drv1.Drive());
  form->drv1.SetDrive("q:");  // no such drive
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(form->drv1.Drive().substr(0, 2), "d:");
}

// The handler of the drive list sets the directory list to the drive; on a drive that is not
// ready that fails, the user is told, and the drive list goes back, which runs the handler
// again on the previous drive.
TEST_F(DirListBoxTest, ADriveThatIsNotReadyIsReportedAndTheDriveGoesBack) {
  ASSERT_TRUE(form->dir1.SetPath("c:\\photos"));
  int handlerRuns = 0, dirChanges = 0;
  form->dir1.Change = [&] { ++dirChanges; };
  form->drv1.Change = [&] {
    ++handlerRuns;
    const std::string previous = form->dir1.Path().substr(0, 2);
    if (!form->dir1.SetPath(form->drv1.Drive())) {
      MsgBox("Device Not Ready!", vbOKOnly + vbExclamation, "Corvane Info!");
      form->drv1.SetDrive(previous);
    }
  };
  form->drv1.SetDrive("e:");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].prompt, "Device Not Ready!");
  EXPECT_EQ(form->drv1.Drive().substr(0, 2), "c:");
  EXPECT_EQ(form->dir1.Path(), "c:\\photos");
  EXPECT_EQ(handlerRuns, 2);
  EXPECT_EQ(dirChanges, 0);
}

// A link to a folder is listed as a folder; opening it shows the folder it leads to.
TEST_F(DirListBoxTest, ALinkToAFolderIsListedAndOpensOnWhatItLeadsTo) {
  std::filesystem::create_directory_symlink(Host("d/backup"), Host("c/photos/Linked"));
  std::filesystem::create_symlink(Host("nowhere"), Host("c/photos/gone"));
  std::filesystem::create_symlink(Host("c/photos/file.jpg"), Host("c/photos/file-link"));
  ASSERT_TRUE(form->dir1.SetPath("c:\\photos"));
  EXPECT_EQ(Labels(),
            (std::vector<std::string>{"c:\\", "photos", "Alpha", "beta", "Linked", "trip"}));
  form->dir1.UserOpen(4);
  EXPECT_EQ(form->dir1.Path(), "c:\\photos\\Linked");
  EXPECT_EQ(Labels(), (std::vector<std::string>{"c:\\", "photos", "Linked", "old"}));
}

// The lists start where the program was started: the working directory's folder and drive. Other
// drives start at their roots; a working directory on no drive, or one that is gone, gives c:\.
TEST_F(DirListBoxTest, NewListsStartOnTheProgramsCurrentFolder) {
  const std::filesystem::path started = std::filesystem::current_path();
  std::filesystem::create_directories(Host("elsewhere"));
  std::filesystem::create_directories(Host("c/photos/gone"));
  const struct {
    const char* cwd;
    const char* drive;
    const char* path;
  } cases[] = {
      {"c/photos/trip", "c:", "c:\\photos\\trip"},
      {"c", "c:", "c:\\"},
      {"d/backup/old", "d:", "d:\\backup\\old"},
      {"elsewhere", "c:", "c:\\"},
      {"c/photos/gone", "c:", "c:\\"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(chdir(Host(c.cwd).c_str()), 0) << c.cwd;
    if (std::string(c.cwd) == "c/photos/gone") std::filesystem::remove(Host(c.cwd));
    form = std::make_unique<NavigationForm>();
    EXPECT_EQ(form->drv1.Drive().substr(0, 2), c.drive) << c.cwd;
    EXPECT_EQ(form->dir1.Path(), c.path) << c.cwd;
  }
  ASSERT_EQ(chdir(Host("d/backup").c_str()), 0);
  form = std::make_unique<NavigationForm>();
  ASSERT_TRUE(form->dir1.SetPath("c:"));
  EXPECT_EQ(form->dir1.Path(), "c:\\") << "another drive starts at its root";
  ASSERT_TRUE(form->dir1.SetPath("d:"));
  EXPECT_EQ(form->dir1.Path(), "d:\\backup");
  std::filesystem::current_path(started);
}

}  // namespace
}  // namespace vb
