// A folder that holds links renames, backs up and undoes with every link kept as a link, and the
// folders the links lead to are never touched.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/engine/engine_test_fixture.h"

namespace engine_test {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

TEST_F(EngineTest, LinksRenameBackUpAndUndoAsLinks) {
  sandbox.MakeFile("elsewhere\\keep.jpg", "K");
  sandbox.MakeFile("photos\\a.jpg", "A");
  sandbox.MakeFile("photos\\b.jpg", "B");
  std::error_code error;
  fs::create_directory_symlink(sandbox.Host("elsewhere"), sandbox.Host("photos\\album"), error);
  if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
  fs::create_symlink("b.jpg", sandbox.Host("photos\\c.jpg"));
  fs::create_symlink("nowhere.jpg", sandbox.Host("photos\\gone.jpg"));
  form.Open("c:\\photos");
  form.settings.DoBackup = "Yes";
  form.txtMasterName.SetText("Trip");

  // Twice, so that the second backup first removes one that holds the link to a folder.
  for (int pass = 0; pass < 2; ++pass) {
    form.txtCounter.SetText("1");
    RenameNow();
    ASSERT_EQ(LastPrompt(), "Files Renamed!") << pass;
    const fs::path backup = sandbox.WindowsHost("temp\\corvane\\backup");
    EXPECT_TRUE(fs::is_symlink(backup / "album"));
    EXPECT_TRUE(fs::is_symlink(backup / "gone.jpg"));
    EXPECT_EQ(sandbox.Names("photos"),
              (Names{"Trip1.jpg", "Trip2.jpg", "Trip3.jpg", "album/", "gone.jpg"}));
    EXPECT_TRUE(fs::is_symlink(sandbox.Host("photos\\Trip3.jpg"))) << "renamed as the link";
    EXPECT_EQ(fs::read_symlink(sandbox.Host("photos\\Trip3.jpg")), "b.jpg");
    EXPECT_EQ(sandbox.Names("elsewhere"), Names{"keep.jpg"});

    ClickUndo();
    EXPECT_EQ(sandbox.Names("photos"), (Names{"a.jpg", "album/", "b.jpg", "c.jpg", "gone.jpg"}));
    EXPECT_TRUE(fs::is_symlink(sandbox.Host("photos\\album")));
    EXPECT_EQ(fs::read_symlink(sandbox.Host("photos\\album")), sandbox.Host("elsewhere"));
    EXPECT_TRUE(fs::is_symlink(sandbox.Host("photos\\c.jpg")));
    EXPECT_TRUE(fs::is_symlink(sandbox.Host("photos\\gone.jpg")));
    EXPECT_EQ(Content(sandbox.Host("elsewhere\\keep.jpg")), "K");
    EXPECT_EQ(sandbox.Names("elsewhere"), Names{"keep.jpg"});
  }
}

}  // namespace
}  // namespace engine_test
