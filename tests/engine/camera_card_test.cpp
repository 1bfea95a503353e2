// Folders on FAT media (SD cards, USB sticks) rename, back up and undo like any other: the medium
// holds no extended attributes, no links and no unnamed files, and keeps write times in 2-second
// steps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/files/files.h"
#include "tests/engine/engine_test_fixture.h"

namespace engine_test {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Through the file layer's seam: a medium without extended attributes, where a file was hidden on
// another machine (its flag unreadable here) and the backup cannot keep flags either.
TEST_F(EngineTest, WithoutExtendedAttributesAFolderRenamesBacksUpAndUndoes) {
  MakeNumberedFiles("card", 3);
  (void)win::SetAttributes("c:\\card\\f02.jpg", win::FILE_ATTRIBUTE_HIDDEN);
  (void)win::SetAttributes("c:\\card\\f03.jpg", win::FILE_ATTRIBUTE_READONLY);
  win::SimulateNoExtendedAttributes(true);
  form.Open("c:\\card");
  ASSERT_EQ(form.CurrentNames(), (Names{"f01.jpg", "f02.jpg", "f03.jpg"}));
  form.settings.DoBackup = "Yes";
  form.txtMasterName.SetText("Beach");
  form.txtCounter.SetText("1");
  RenameNow();
  EXPECT_EQ(LastPrompt(), "Files Renamed!");
  EXPECT_EQ(sandbox.Names("card"), (Names{"Beach1.jpg", "Beach2.jpg", "Beach3.jpg"}));
  ClickUndo();
  EXPECT_EQ(sandbox.Names("card"), (Names{"f01.jpg", "f02.jpg", "f03.jpg"}));
  EXPECT_EQ(Content(sandbox.Host("card\\f02.jpg")), "x02");
  EXPECT_TRUE(form.cmdUndoButton3.Visible());
  win::SimulateNoExtendedAttributes(false);
}

// A FAT image mounted through FUSE as drive d:, when this machine can mount one.
class CameraCardTest : public EngineTest {
 protected:
  void SetUp() override {
    if (std::system("command -v mkfs.vfat >/dev/null 2>&1 && command -v fusefat >/dev/null 2>&1 "
                    "&& test -c /dev/fuse") != 0)
      GTEST_SKIP() << "mkfs.vfat, fusefat or /dev/fuse missing: no FAT image can be mounted";
    image_ = sandbox.Root() / "card.img";
    card_ = sandbox.Root() / "card";
    fs::create_directories(card_);
    const std::string make = "truncate -s 8M '" + image_.string() + "' && mkfs.vfat -n CARD '" +
                             image_.string() + "' >/dev/null 2>&1 && fusefat -o rw+ '" +
                             image_.string() + "' '" + card_.string() + "' >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "the FAT image could not be mounted here";
    mounted_ = true;
    win::SetDriveTable("c:=" + sandbox.Host("").string() + ";c:\\windows=" +
                       sandbox.WindowsHost("").string() + ";d:=" + card_.string());
  }
  void TearDown() override {
    if (!mounted_) return;
    win::SetDriveTable("");
    // A card that will not unmount is left for the system; the test has nothing more to say.
    if (std::system(("fusermount -u '" + card_.string() + "' >/dev/null 2>&1").c_str()) != 0)
      return;
  }
  void MakeCardFile(const std::string& relative, const std::string& content) {
    fs::create_directories((card_ / relative).parent_path());
    std::ofstream(card_ / relative, std::ios::binary) << content;
  }
  Names CardNames(const std::string& relative) const {
    Names names;
    for (const auto& entry : fs::directory_iterator(card_ / relative))
      names.push_back(entry.path().filename().string() + (entry.is_directory() ? "/" : ""));
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path image_, card_;
  bool mounted_ = false;
};

TEST_F(CameraCardTest, AFolderOnAFatCardRenamesBacksUpAndUndoes) {
  for (int i = 1; i <= 3; ++i)
    MakeCardFile("DCIM/100CANON/IMG_000" + std::to_string(i) + ".JPG", "photo" + std::to_string(i));
  MakeCardFile("DCIM/100CANON/MISC/AUTPRINT.MRK", "m");
  form.Open("d:\\DCIM\\100CANON");
  ASSERT_EQ(form.CurrentNames(), (Names{"IMG_0001.JPG", "IMG_0002.JPG", "IMG_0003.JPG"}));
  form.settings.DoBackup = "Yes";
  form.txtMasterName.SetText("Beach");
  form.txtCounter.SetText("1");
  RenameNow();
  ASSERT_EQ(LastPrompt(), "Files Renamed!");
  EXPECT_EQ(CardNames("DCIM/100CANON"), (Names{"Beach1.JPG", "Beach2.JPG", "Beach3.JPG", "MISC/"}));
  ClickUndo();
  EXPECT_EQ(CardNames("DCIM/100CANON"),
            (Names{"IMG_0001.JPG", "IMG_0002.JPG", "IMG_0003.JPG", "MISC/"}));
  EXPECT_EQ(Content(card_ / "DCIM/100CANON/IMG_0002.JPG"), "photo2");
  EXPECT_EQ(Content(card_ / "DCIM/100CANON/MISC/AUTPRINT.MRK"), "m");
  EXPECT_TRUE(form.cmdUndoButton3.Visible());
}

}  // namespace
}  // namespace engine_test
