// The chain of the folder controls: drive, directory list, path text, folder name and lists.
#include <filesystem>

#include "tests/app/main_window_fixture.h"

namespace app_test {
namespace {

class NavigationTest : public MainWindowTest {};

TEST_F(NavigationTest, OpeningAFolderShowsItsNameAndListsItsFiles) {
  struct Case {
    const char* folder;
    const char* shown;
  };
  const Case cases[] = {
      {"c:\\Photos", "Photos"},
      {"c:\\ABCDEFGHIJKLMNOPQRSTUVW", "ABCDEFGHIJKLMNOPQRSTUVW"},
      {"c:\\abcdefghijklmnopqrstuvwxyz1234", "abcdefghijklmnopqrstuvw..."},
      {"c:\\Tom & Jerry", "Tom & Jerry"},
  };
  Load();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    sandbox.MakeFile(std::string(c.folder) + "\\One.txt");
    sandbox.MakeFile(std::string(c.folder) + "\\two.txt");
    ASSERT_TRUE(main->dir1.SetPath(c.folder));
    EXPECT_EQ(main->lblCurSourceFolderName.Caption(), c.shown);
    EXPECT_EQ(main->txtPath.Text(), c.folder);
    EXPECT_EQ(main->lstCurFileNames.ListCount(), 2);
    EXPECT_EQ(main->lblNrOfFilesInSourceFolder.Caption(), "2");
  }
}

// Typed key by key, a path keeps its capitals: beside a case twin it lists and renames the files
// of the folder typed, and the folder tree moves to that folder while the box keeps the text.
TEST_F(NavigationTest, AFolderTypedKeyByKeyIsTheFolderOpenedBesideItsCaseTwin) {
  sandbox.MakeFile("c:\\Case\\Photos\\upper.jpg");
  sandbox.MakeFile("c:\\Case\\photos\\lower.jpg");
  Load();
  // The first key replaces the whole text, as typing over a selection does.
  main->txtPath.SetText("c");
  main->txtPath.UserType(":\\Case\\Photos");
  EXPECT_EQ(main->txtPath.Text(), "c:\\Case\\Photos");
  EXPECT_EQ(main->lblCurSourceFolderName.Caption(), "Photos");
  ASSERT_EQ(main->lstCurFileNames.ListCount(), 1);
  EXPECT_EQ(main->lstCurFileNames.List(0), "upper.jpg");
  EXPECT_EQ(main->dir1.Path(), "c:\\Case\\Photos");

  main->txtMasterName.UserType("Trip");
  ClickImageButton(main->cmdRenameFilesButton, main->cmdRenameFilesButton2);
  ClickImageButton(main->cmdYesButton, main->cmdYesButton2);
  sandbox.ui.Advance(300);
  EXPECT_TRUE(std::filesystem::exists(sandbox.Host("c:\\Case\\Photos\\Trip0.jpg")));
  EXPECT_TRUE(std::filesystem::exists(sandbox.Host("c:\\Case\\photos\\lower.jpg")));
  EXPECT_EQ(main->txtPath.Text(), "c:\\Case\\Photos");
  EXPECT_EQ(main->lblCurSourceFolderName.Caption(), "Photos");
}

TEST_F(NavigationTest, TheRootShowsAnEmptyNameAndATextWithoutBackslashShowsItself) {
  Load();
  ASSERT_TRUE(main->dir1.SetPath("c:\\"));
  EXPECT_EQ(main->lblCurSourceFolderName.Caption(), "");
  main->txtPath.SetText("nowhere");
  EXPECT_EQ(main->lblCurSourceFolderName.Caption(), "nowhere");
  EXPECT_EQ(main->lstCurFileNames.ListCount(), 0);
}

TEST_F(NavigationTest, ALongUnicodeNameIsCutBetweenCharacters) {
  Load();
  // 30 two-byte characters.
  std::string name;
  for (int i = 0; i < 30; ++i) name += "\xC3\xA9";
  main->txtPath.SetText("c:\\" + name);
  std::string expected;
  for (int i = 0; i < 23; ++i) expected += "\xC3\xA9";
  EXPECT_EQ(main->lblCurSourceFolderName.Caption(), expected + "...");
}

TEST_F(NavigationTest, ADriveThatIsNotReadyIsReportedOnceAndTheListStays) {
  sandbox.MakeFolder("c:\\work");
  sandbox.SetExtraDrives("d:=" + (sandbox.Root() / "no-medium").string());
  Load();
  ASSERT_TRUE(main->dir1.SetPath("c:\\work"));
  const std::string before = main->drv1.Drive();
  main->drv1.SetDrive("d:");
  ASSERT_EQ(sandbox.ui.messages.size(), 1u);
  EXPECT_EQ(sandbox.ui.messages[0].prompt, "Device Not Ready!");
  EXPECT_EQ(sandbox.ui.messages[0].title, "Corvane Info!");
  EXPECT_EQ(sandbox.ui.messages[0].style, vb::vbOKOnly + vb::vbExclamation);
  EXPECT_EQ(main->drv1.Drive(), before);
  EXPECT_EQ(main->dir1.Path().substr(0, 2), "c:");
}

TEST_F(NavigationTest, ADriveThatVanishedUnderTheListGivesOneMessageAndNoLoop) {
  namespace fs = std::filesystem;
  const fs::path d = sandbox.Root() / "stick";
  fs::create_directories(d / "pics");
  sandbox.SetExtraDrives("d:=" + d.string() + ";e:=" + (sandbox.Root() / "gone").string());
  Load();
  main->drv1.SetDrive("d:");
  ASSERT_TRUE(main->dir1.SetPath("d:\\pics"));
  fs::remove_all(d);
  main->drv1.SetDrive("e:");
  EXPECT_EQ(sandbox.ui.messages.size(), 1u);
  EXPECT_EQ(main->txtPath.Text(), "d:\\pics");
}

TEST_F(NavigationTest, OnlyAClickInTheDirectoryListWithdrawsTheUndoOffer) {
  sandbox.MakeFolder("c:\\a\\b");
  sandbox.MakeFolder("c:\\z");
  Load();
  ASSERT_TRUE(main->dir1.SetPath("c:\\a"));
  main->cmdUndoButton3.SetVisible(false);
  // The drive list and a typed path leave the offer in place.
  main->txtPath.SetText("c:\\z");
  EXPECT_FALSE(main->cmdUndoButton3.Visible());
  ASSERT_TRUE(main->dir1.SetPath("c:\\z"));
  EXPECT_FALSE(main->cmdUndoButton3.Visible());
  ASSERT_TRUE(main->dir1.SetPath("c:\\a"));
  int child = -1;
  for (int i = 0; i < static_cast<int>(main->dir1.Entries().size()); ++i) {
    if (main->dir1.Entries()[i].label == "b") child = i;
  }
  ASSERT_GE(child, 0);
  main->dir1.UserSelect(child);
  EXPECT_TRUE(main->DirListClicked());
  main->dir1.UserOpen(child);
  EXPECT_FALSE(main->DirListClicked());
  EXPECT_TRUE(main->cmdUndoButton3.Visible());
  EXPECT_EQ(main->txtPath.Text(), "c:\\a\\b");
}

TEST_F(NavigationTest, ChangingTheFolderForgetsTheCurrentPicture) {
  sandbox.MakeFolder("c:\\one");
  Load();
  ASSERT_TRUE(main->dir1.SetPath("c:\\one"));
  EXPECT_TRUE(main->imgThumb.GetPicture().Empty());
  EXPECT_EQ(main->CurPicFolder(), "");
  EXPECT_EQ(main->CurPicName(), "");
}

}  // namespace
}  // namespace app_test
