#include <QImage>
#include <filesystem>
#include <fstream>

#include "platform/controls/controls.h"
#include "platform/controls/picture_data.h"
#include "tests/platform/controls/controls_fixture.h"

namespace vb {
namespace {

// A 1 by 1 GIF (Qt can read GIF but not write it).
const unsigned char kGif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80,
                              0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x21, 0xF9, 0x04,
                              0x01, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01,
                              0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};

struct PictureForm : Form {
  PictureForm() : Form("frmMain") {}
  Image imgThumb{*this, "imgThumb"};
  PictureBox Picture1{*this, "Picture1"};
};

class PictureTest : public testing::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    MakeFolders("c", {"pics"});
  }
  void SaveImage(const std::string& name, int width, int height, const char* format) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString(Host("c/pics/" + name)), format)) << name;
  }
  void SaveBytes(const std::string& name, const void* bytes, std::size_t size) {
    std::ofstream out(Host("c/pics/" + name), std::ios::binary);
    out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
  }
};

TEST_F(PictureTest, LoadsTheClassicFormatsAtTheirNaturalSize) {
  SaveImage("a.bmp", 40, 30, "BMP");
  SaveImage("b.jpg", 16, 48, "JPEG");
  SaveImage("c.JPEG", 8, 8, "JPEG");
  SaveBytes("d.gif", kGif, sizeof kGif);
  const struct {
    const char* path;
    int width, height;
  } cases[] = {{"c:\\pics\\a.bmp", 40, 30},
               {"c:\\pics\\b.jpg", 16, 48},
               {"C:\\PICS\\c.jpeg", 8, 8},
               {"c:\\pics\\d.gif", 1, 1}};
  for (const auto& c : cases) {
    bool ok = false;
    const Picture picture = LoadPicture(c.path, &ok);
    EXPECT_TRUE(ok) << c.path;
    EXPECT_EQ(picture.WidthPixels(), c.width) << c.path;
    EXPECT_EQ(picture.HeightPixels(), c.height) << c.path;
    EXPECT_EQ(picture.Source(), c.path);
    ASSERT_FALSE(picture.Empty());
    EXPECT_EQ(picture.Get()->image.width(), c.width);
  }
}

TEST_F(PictureTest, TheContentDecidesNotTheName) {
  SaveImage("really-a-bmp.jpg", 5, 7, "BMP");
  const Picture picture = LoadPicture("c:\\pics\\really-a-bmp.jpg");
  EXPECT_EQ(picture.WidthPixels(), 5);
}

TEST_F(PictureTest, FilesThatCannotBeReadGiveTheEmptyPicture) {
  const std::string garbage = "not a picture at all";
  SaveBytes("broken.jpg", garbage.data(), garbage.size());
  SaveBytes("cut.gif", kGif, 12);
  for (const char* path : {"c:\\pics\\missing.jpg", "c:\\pics\\broken.jpg", "c:\\pics\\cut.gif",
                           "c:\\pics", "q:\\nodrive.bmp"}) {
    bool ok = true;
    const Picture picture = LoadPicture(path, &ok);
    EXPECT_FALSE(ok) << path;
    EXPECT_TRUE(picture.Empty()) << path;
    EXPECT_EQ(picture.WidthPixels(), 0);
    EXPECT_EQ(picture.Source(), "");
  }
  bool ok = false;
  EXPECT_TRUE(LoadPicture("", &ok).Empty());
  EXPECT_TRUE(ok);
}

TEST_F(PictureTest, PicturesLoadFromMemory) {
  const Picture picture = LoadPictureFromMemory(kGif, sizeof kGif);
  EXPECT_EQ(picture.WidthPixels(), 1);
  EXPECT_EQ(picture.Source(), "");
  EXPECT_TRUE(LoadPictureFromMemory(kGif, 10).Empty());
  EXPECT_TRUE(LoadPictureFromMemory(nullptr, 0).Empty());
}

// Without stretch the image takes its picture's natural size; with stretch, and for an empty
// picture, it keeps its own. A picture box always keeps its own.
TEST_F(PictureTest, ImageTakesTheNaturalSizeUnlessStretched) {
  SaveImage("land.bmp", 160, 120, "BMP");
  PictureForm form;
  form.imgThumb.Move(10605, 720, 885, 780);
  form.imgThumb.SetStretch(true);
  form.imgThumb.SetPicture(LoadPicture("c:\\pics\\land.bmp"));
  EXPECT_EQ(form.imgThumb.Width(), 885);
  EXPECT_EQ(form.imgThumb.Height(), 780);
  form.imgThumb.SetStretch(false);
  EXPECT_EQ(form.imgThumb.Width(), 160 * 15);
  EXPECT_EQ(form.imgThumb.Height(), 120 * 15);
  EXPECT_EQ(form.imgThumb.Left(), 10605);
  form.imgThumb.Move(10605, 720, 885, 780);
  form.imgThumb.SetPicture(Picture());
  EXPECT_EQ(form.imgThumb.Width(), 885);
  EXPECT_TRUE(form.imgThumb.GetPicture().Empty());

  form.Picture1.Move(0, 0, 300, 300);
  form.Picture1.SetPicture(LoadPicture("c:\\pics\\land.bmp"));
  EXPECT_EQ(form.Picture1.Width(), 300);
}

}  // namespace
}  // namespace vb
