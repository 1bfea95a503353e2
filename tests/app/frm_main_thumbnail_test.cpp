// The list of current names: the exclusion hint, and the thumbnail of the first selected entry.
#include <fstream>
#include <string>

#include "app/picture_name.h"
#include "tests/app/main_window_fixture.h"

namespace app_test {
namespace {

// A plain 24-bit picture of the given size.
void WriteBmp(const std::filesystem::path& file, int width, int height) {
  const int row = (width * 3 + 3) & ~3;
  const int size = 54 + row * height;
  std::string b(static_cast<std::size_t>(size), '\0');
  auto put32 = [&b](int at, int v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  b[0] = 'B', b[1] = 'M';
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, width);
  put32(22, height);
  b[26] = 1, b[28] = 24;
  put32(34, row * height);
  std::ofstream(file, std::ios::binary) << b;
}

TEST(PictureNameTest, TellsPicturesByTheirLastLetters) {
  struct Case {
    const char* name;
    bool picture;
  };
  const Case cases[] = {
      {"a.jpg", true},  {"B.JPEG", true}, {"c.Bmp", true},  {"d.GIF", true}, {"xjpg", true},
      {"e.jpe", false}, {"f.tif", false}, {"g.png", false}, {"", false},     {"jpeg.txt", false},
  };
  for (const Case& c : cases) EXPECT_EQ(app::IsPictureName(c.name), c.picture) << c.name;
}

class ThumbnailTest : public MainWindowTest {
 protected:
  void SetUp() override {
    sandbox.MakeFolder("c:\\pics");
    WriteBmp(sandbox.Host("c:\\pics\\a_wide.bmp"), 160, 120);
    WriteBmp(sandbox.Host("c:\\pics\\b_tall.bmp"), 120, 160);
    WriteBmp(sandbox.Host("c:\\pics\\c_square.bmp"), 100, 100);
    sandbox.MakeFile("c:\\pics\\d_notes.txt");
    Load();
    main->txtPath.SetText("c:\\pics");
    ASSERT_EQ(main->lstCurFileNames.ListCount(), 4);
  }
  int Index(const std::string& name) {
    for (int i = 0; i < main->lstCurFileNames.ListCount(); ++i) {
      if (main->lstCurFileNames.List(i) == name) return i;
    }
    return -1;
  }
};

TEST_F(ThumbnailTest, TheFirstClickShowsTheExclusionHintOnce) {
  main->lstCurFileNames.UserSelect(Index("d_notes.txt"), 0);
  main->lstCurFileNames.UserSelect(Index("a_wide.bmp"), vb::vbCtrlMask);
  main->lstCurFileNames.UserSelect(Index("a_wide.bmp"), vb::vbCtrlMask);
  ASSERT_EQ(sandbox.ui.messages.size(), 1u);
  EXPECT_EQ(sandbox.ui.messages[0].prompt,
            "Selected Files Will NOT Be Renamed! [Ctrl+Mouse Click to Select/Unselect]");
  EXPECT_EQ(sandbox.ui.messages[0].title, "Corvane Info!");
  EXPECT_EQ(sandbox.ui.messages[0].style, vb::vbOKOnly + vb::vbExclamation);
}

TEST_F(ThumbnailTest, APictureIsFittedByItsLongerSide) {
  struct Case {
    const char* name;
    int width, height;  // twips, 15 to the pixel
  };
  const Case cases[] = {
      {"a_wide.bmp", 885, 664}, {"b_tall.bmp", 518, 690}, {"c_square.bmp", 690, 690}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    main->lstCurFileNames.UserSelect(Index(c.name), 0);
    EXPECT_FALSE(main->imgThumb.GetPicture().Empty());
    EXPECT_TRUE(main->imgThumb.Enabled());
    EXPECT_TRUE(main->imgThumb.Visible());
    EXPECT_TRUE(main->imgThumb.Stretch());
    EXPECT_EQ(main->imgThumb.Width(), c.width);
    EXPECT_EQ(main->imgThumb.Height(), c.height);
    EXPECT_EQ(main->CurPicFolder(), "c:\\pics\\");
    EXPECT_EQ(main->CurPicName(), c.name);
    EXPECT_EQ(main->CurPicIndex(), Index(c.name));
  }
}

TEST_F(ThumbnailTest, TheFirstSelectedEntryInListOrderIsShown) {
  main->lstCurFileNames.UserSelect(Index("c_square.bmp"), 0);
  main->lstCurFileNames.UserSelect(Index("b_tall.bmp"), vb::vbCtrlMask);
  EXPECT_EQ(main->CurPicName(), "b_tall.bmp");
  // Unselecting the only picture left keeps the last one shown.
  main->lstCurFileNames.UserSelect(Index("b_tall.bmp"), vb::vbCtrlMask);
  main->lstCurFileNames.UserSelect(Index("c_square.bmp"), vb::vbCtrlMask);
  EXPECT_EQ(main->lstCurFileNames.SelCount(), 0);
  EXPECT_EQ(main->CurPicName(), "c_square.bmp");
  EXPECT_FALSE(main->imgThumb.GetPicture().Empty());
}

TEST_F(ThumbnailTest, ANonPictureLeavesABlankDisabledThumbnail) {
  main->lstCurFileNames.UserSelect(Index("a_wide.bmp"), 0);
  main->lstCurFileNames.UserSelect(Index("d_notes.txt"), 0);
  EXPECT_TRUE(main->imgThumb.GetPicture().Empty());
  EXPECT_FALSE(main->imgThumb.Enabled());
  EXPECT_TRUE(main->imgThumb.Visible());
  EXPECT_EQ(main->imgThumb.Width(), 885);
  EXPECT_EQ(main->imgThumb.Height(), 780);
  EXPECT_EQ(main->CurPicFolder(), "");
  EXPECT_EQ(main->CurPicName(), "");
}

// A folder typed into the path box is left like one left through the directory list; the same
// folder typed again, with a trailing backslash, keeps the thumbnail.
TEST_F(ThumbnailTest, AnotherFolderTypedIntoThePathClearsTheThumbnail) {
  sandbox.MakeFolder("c:\\other");
  main->lstCurFileNames.UserSelect(Index("a_wide.bmp"), 0);
  main->txtPath.SetText("c:\\pics\\");
  EXPECT_EQ(main->CurPicName(), "a_wide.bmp");
  EXPECT_FALSE(main->imgThumb.GetPicture().Empty());
  main->txtPath.SetText("c:\\other");
  EXPECT_TRUE(main->imgThumb.GetPicture().Empty());
  EXPECT_EQ(main->CurPicFolder(), "");
  EXPECT_EQ(main->CurPicName(), "");
}

TEST_F(ThumbnailTest, APictureThatCannotBeReadLeavesAnEmptyThumbnail) {
  std::ofstream(sandbox.Host("c:\\pics\\e_broken.jpg")) << "not a picture";
  main->txtPath.SetText("c:\\pics\\");
  main->txtPath.SetText("c:\\pics");
  main->lstCurFileNames.UserSelect(Index("e_broken.jpg"), 0);
  EXPECT_TRUE(main->imgThumb.GetPicture().Empty());
  EXPECT_TRUE(main->imgThumb.Visible());
  // Only the exclusion hint: an unreadable picture is not reported.
  EXPECT_EQ(sandbox.ui.messages.size(), 1u);
}

}  // namespace
}  // namespace app_test
