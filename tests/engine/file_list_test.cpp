#include "engine/file_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/files/files.h"
#include "tests/engine/engine_test_fixture.h"

namespace engine_test {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

TEST_F(EngineTest, LoadFileListShowsOrdinaryFilesOfThePathAsTyped) {
  sandbox.MakeFile("photos\\b.jpg");
  sandbox.MakeFile("photos\\A.jpg");
  sandbox.MakeFile("photos\\.hidden");
  sandbox.MakeFolder("photos\\sub");
  form.txtMasterName.SetText("Trip");
  form.Open("C:\\Photos");
  EXPECT_EQ(form.txtPath.Text(), "C:\\Photos");
  EXPECT_EQ(form.CurrentNames(), (Names{"A.jpg", "b.jpg"}));
  EXPECT_EQ(form.lblNrOfFilesInSourceFolder.Caption(), "2");
  EXPECT_EQ(form.state.FileCount, 2);
  EXPECT_EQ(form.state.WorkName, "Trip");
  EXPECT_EQ(form.state.FilePos, 0);
}

// The path keeps the case it was typed in: a folder typed with its capitals is the one listed (and
// renamed) when a sibling differs from it only in case, and so is the sibling typed as it is.
TEST_F(EngineTest, LoadFileListKeepsTheFolderTypedWithItsCapitals) {
  sandbox.MakeFile("Photos\\upper.jpg");
  sandbox.MakeFile("photos\\lower.jpg");
  sandbox.MakeFile("MyTrip\\trip.jpg");
  const struct {
    const char* typed;
    Names listed;
  } cases[] = {
      {"c:\\Photos", {"upper.jpg"}},
      {"C:\\PHOTOS\\..\\x", {}},
      {"c:\\MYTRIP", {"trip.jpg"}},
      {"c:\\Photos\\", {"upper.jpg"}},
  };
  for (const auto& c : cases) {
    form.Open(c.typed);
    EXPECT_EQ(form.CurrentNames(), c.listed) << c.typed;
  }
  form.txtMasterName.SetText("Trip");
  form.Open("c:\\Photos");
  EXPECT_EQ(form.txtPath.Text(), "c:\\Photos");
  RenameNow();
  EXPECT_EQ(form.txtPath.Text(), "c:\\Photos");
  EXPECT_EQ(sandbox.Names("Photos"), Names{"Trip0.jpg"});
  EXPECT_EQ(sandbox.Names("photos"), Names{"lower.jpg"});
  form.Open("c:\\photos");
  EXPECT_EQ(form.CurrentNames(), Names{"lower.jpg"});
  RenameNow();
  EXPECT_EQ(sandbox.Names("photos"), Names{"Trip0.jpg"});
  // A path that names no folder as written names the one that folds like it, and the reload
  // after the rename shows that folder under its own name.
  form.Open("c:\\mytrip");
  RenameNow();
  EXPECT_EQ(form.txtPath.Text(), "c:\\MyTrip");
  EXPECT_EQ(sandbox.Names("MyTrip"), Names{"Trip0.jpg"});
}

TEST_F(EngineTest, LoadFileListOfAnEmptyPathIsTheRoot) {
  sandbox.MakeFile("root.txt");
  sandbox.MakeFolder("photos");
  form.txtPath.SetText("x");
  form.txtPath.SetText("");
  EXPECT_EQ(form.txtPath.Text(), "c:\\");
  EXPECT_EQ(form.CurrentNames(), Names{"root.txt"});
}

// A Linux path typed or pasted into the path box names the same folder through the drive table;
// a "/" after the drive is a separator and is written as one.
TEST_F(EngineTest, LoadFileListTakesAHostPathThroughTheDriveTable) {
  sandbox.MakeFile("Pictures\\Trip\\a.jpg");
  sandbox.MakeFile("pictures\\trip\\lower.jpg");
  sandbox.MakeFile("camera\\DCIM\\x.jpg");
  const std::string host = sandbox.Host("Pictures/Trip").string();
  const struct {
    std::string typed;
    std::string path;
    Names listed;
  } cases[] = {
      {host, "c:\\Pictures\\Trip", {"a.jpg"}},
      {host + "/", "c:\\Pictures\\Trip", {"a.jpg"}},
      {sandbox.Host("").string(), "c:\\", {}},
      {"c:\\camera/DCIM/", "c:\\camera\\DCIM\\", {"x.jpg"}},
      {"/nowhere-on-a-drive/x", "/nowhere-on-a-drive/x", {}},
  };
  for (const auto& c : cases) {
    form.Open(c.typed);
    EXPECT_EQ(form.txtPath.Text(), c.path) << c.typed;
    EXPECT_EQ(form.CurrentNames(), c.listed) << c.typed;
  }
}

TEST_F(EngineTest, LoadFileListOfAFolderWithoutFiles) {
  sandbox.MakeFolder("empty\\sub");
  sandbox.MakeFile("photos\\a.jpg");
  form.Open("c:\\photos");
  form.Open("c:\\empty");
  EXPECT_TRUE(form.CurrentNames().empty());
  EXPECT_EQ(form.lblNrOfFilesInSourceFolder.Caption(), "0");
  EXPECT_EQ(form.state.FileCount, 0);
}

TEST_F(EngineTest, CopyItemCountsEveryEntryOfTheTree) {
  sandbox.MakeFile("a\\x.txt", "x");
  sandbox.MakeFile("a\\s\\y.txt", "yy");
  EXPECT_EQ(engine::CopyItem(form.eng, "c:\\a", "c:\\b"), 4);
  EXPECT_EQ(sandbox.Names("b"), (Names{"s/", "x.txt"}));
  EXPECT_EQ(sandbox.Names("b\\s"), Names{"y.txt"});
  std::ofstream(sandbox.Host("a\\x.txt")) << "changed";
  // The second time the folder b exists and does not count; the files are overwritten.
  EXPECT_EQ(engine::CopyItem(form.eng, "c:\\a", "c:\\b"), 3);
  EXPECT_EQ(fs::file_size(sandbox.Host("b\\x.txt")), 7u);
  EXPECT_EQ(engine::CopyItem(form.eng, "c:\\missing", "c:\\c"), -1);
}

TEST_F(EngineTest, CopyItemNeverDescendsIntoItsOwnDestination) {
  sandbox.MakeFile("a\\x.txt");
  sandbox.MakeFolder("a\\inner");
  engine::CopyItem(form.eng, "c:\\a", "c:\\a\\inner");
  EXPECT_EQ(sandbox.Names("a\\inner"), (Names{"inner/", "x.txt"}));
  EXPECT_TRUE(sandbox.Names("a\\inner\\inner").empty());
}

TEST_F(EngineTest, ProgressStaysAtTheTopWhenTheCopyHasMoreEntries) {
  form.state.ProgressStep = 25;  // four files in the list
  for (int i = 0; i < 10; ++i) sandbox.MakeFile("a\\f" + std::to_string(i));
  std::vector<float> seen;
  struct Watch : vb::FormObserver {
    std::vector<float>* seen;
    vb::ProgressBar* bar;
    void ControlChanged(vb::Control& control, vb::Aspect) override {
      if (&control == bar) seen->push_back(bar->Value());
    }
    void FormChanged(vb::Form&, vb::Aspect) override {}
  } watch;
  watch.seen = &seen;
  watch.bar = &form.prgBar1;
  form.Attach(&watch);
  engine::CopyItem(form.eng, "c:\\a", "c:\\b");
  form.Detach(&watch);
  ASSERT_FALSE(seen.empty());
  float highest = 0;
  for (float value : seen) highest = std::max(highest, value);
  EXPECT_EQ(highest, 100.0f);
  EXPECT_EQ(form.prgBar1.Value(), 0.0f);
  EXPECT_EQ(sandbox.Names("b").size(), 10u);
}

TEST_F(EngineTest, DeleteFolderTreeRemovesReadOnlyAndHiddenEntries) {
  sandbox.MakeFile("old\\.hidden");
  sandbox.MakeFile("old\\locked.txt");
  sandbox.MakeFile("old\\deep\\er\\z.txt");
  ASSERT_TRUE(win::SetAttributes("c:\\old\\locked.txt", win::FILE_ATTRIBUTE_READONLY));
  engine::DeleteFolderTree(form.eng, "c:\\old\\");
  EXPECT_FALSE(fs::exists(sandbox.Host("old")));
  engine::DeleteFolderTree(form.eng, "c:\\never");  // a missing folder is no error
}

TEST_F(EngineTest, DeleteFolderTreeRemovesALinkWithoutFollowingIt) {
  sandbox.MakeFile("keep\\precious.txt");
  sandbox.MakeFolder("old");
  std::error_code error;
  fs::create_directory_symlink(sandbox.Host("keep"), sandbox.Host("old\\link"), error);
  if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
  engine::DeleteFolderTree(form.eng, "c:\\old");
  EXPECT_FALSE(fs::exists(sandbox.Host("old")));
  EXPECT_TRUE(fs::exists(sandbox.Host("keep\\precious.txt")));
  // Asked to delete the link itself, the tree delete removes the link and nothing behind it.
  fs::create_directory_symlink(sandbox.Host("keep"), sandbox.Host("tokeep"));
  engine::DeleteFolderTree(form.eng, "c:\\tokeep\\");
  EXPECT_FALSE(fs::exists(fs::symlink_status(sandbox.Host("tokeep"))));
  EXPECT_TRUE(fs::exists(sandbox.Host("keep\\precious.txt")));
}

// A link to a folder is a folder to the lists, never a file to rename; a link to a file is a file;
// a link that leads nowhere is left out. A copy takes every link as the link it is.
TEST_F(EngineTest, LinksAreListedAsWhatTheyLeadToAndCopiedAsLinks) {
  sandbox.MakeFile("elsewhere\\keep.jpg", "K");
  sandbox.MakeFile("photos\\a.jpg", "A");
  std::error_code error;
  fs::create_directory_symlink(sandbox.Host("elsewhere"), sandbox.Host("photos\\album"), error);
  if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
  fs::create_symlink("a.jpg", sandbox.Host("photos\\same.jpg"));
  fs::create_symlink("nowhere.jpg", sandbox.Host("photos\\gone.jpg"));
  form.Open("c:\\photos");
  EXPECT_EQ(form.CurrentNames(), (Names{"a.jpg", "same.jpg"}));
  EXPECT_EQ(form.lblNrOfFilesInSourceFolder.Caption(), "2");
  ASSERT_TRUE(form.dir1.SetPath("c:\\photos"));
  ASSERT_EQ(form.dir1.Entries().size(), 3u);
  EXPECT_EQ(form.dir1.Entries().back().label, "album");

  EXPECT_EQ(engine::CopyItem(form.eng, "c:\\photos", "c:\\copy"), 5);
  for (const char* link : {"album", "same.jpg", "gone.jpg"}) {
    EXPECT_TRUE(fs::is_symlink(sandbox.Host(std::string("copy\\") + link))) << link;
  }
  EXPECT_EQ(fs::read_symlink(sandbox.Host("copy\\album")), sandbox.Host("elsewhere"));
  EXPECT_EQ(sandbox.Names("elsewhere"), Names{"keep.jpg"});
}

}  // namespace
}  // namespace engine_test
