#include <fcntl.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QImage>
#include <QThreadPool>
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
    EXPECT_EQ(PictureForSize(picture, QSize(c.width, c.height)).width(), c.width);
  }
}

// A JPEG with an EXIF block whose orientation tag (0x0112) holds `orientation`.
std::string WithOrientation(const std::string& jpeg, int orientation) {
  std::string exif("Exif\0\0", 6);
  // Intel byte order, the first directory at 8, one entry of type short, count 1, no next one.
  const unsigned char tiff[] = {'I',
                                'I',
                                42,
                                0,
                                8,
                                0,
                                0,
                                0,
                                1,
                                0,
                                0x12,
                                0x01,
                                3,
                                0,
                                1,
                                0,
                                0,
                                0,
                                static_cast<unsigned char>(orientation),
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0};
  exif.append(reinterpret_cast<const char*>(tiff), sizeof tiff);
  const std::size_t length = exif.size() + 2;
  std::string segment = "\xFF\xE1";
  segment += static_cast<char>(length >> 8);
  segment += static_cast<char>(length & 0xFF);
  return jpeg.substr(0, 2) + segment + exif + jpeg.substr(2);
}

TEST_F(PictureTest, APhotographTakenTurnedIsUpright) {
  // Stored 40 x 20: the left half red, the right half blue. Orientation 6 turns it a quarter
  // clockwise to be seen: 20 x 40, red on top.
  QImage stored(40, 20, QImage::Format_RGB32);
  stored.fill(Qt::blue);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) stored.setPixelColor(x, y, Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(stored.save(&buffer, "JPEG", 95));
  const std::string turned = WithOrientation(bytes.toStdString(), 6);
  SaveBytes("turned.jpg", turned.data(), turned.size());
  const Picture picture = LoadPicture("c:\\pics\\turned.jpg");
  EXPECT_EQ(picture.WidthPixels(), 20);
  EXPECT_EQ(picture.HeightPixels(), 40);
  for (const QSize shown : {QSize(20, 40), QSize(10, 20)}) {
    const QImage image = PictureForSize(picture, shown);
    ASSERT_EQ(image.size(), shown);
    EXPECT_GT(image.pixelColor(shown.width() / 2, 2).red(), 200);
    EXPECT_GT(image.pixelColor(shown.width() / 2, shown.height() - 3).blue(), 200);
  }
}

TEST_F(PictureTest, ALargePhotographIsDecodedAtTheSizeItIsShown) {
  SaveImage("large.jpg", 1600, 1200, "JPEG");
  const Picture picture = LoadPicture("c:\\pics\\large.jpg");
  EXPECT_EQ(picture.WidthPixels(), 1600);
  EXPECT_TRUE(picture.Get()->image.isNull()) << "nothing decoded before it is drawn";
  EXPECT_EQ(PictureForSize(picture, QSize(59, 44)).size(), QSize(59, 44));
  EXPECT_EQ(PictureForSize(picture, QSize(4000, 3000)).size(), QSize(1600, 1200))
      << "never enlarged by decoding";
}

TEST_F(PictureTest, APrefetchIsUsedOnlyForTheUnchangedFile) {
  SaveImage("next.jpg", 400, 300, "JPEG");
  PrefetchPicture("c:\\pics\\next.jpg", 200, 150);
  const Picture prefetched = LoadPicture("c:\\pics\\next.jpg");
  const QImage image = PictureForSize(prefetched, QSize(200, 150));
  ASSERT_EQ(image.size(), QSize(200, 150));
  EXPECT_GT(image.pixelColor(100, 75).red(), 200);

  // The file changes after the prefetch: what is loaded and drawn is the new file.
  PrefetchPicture("c:\\pics\\next.jpg", 200, 150);
  QImage green(300, 400, QImage::Format_RGB32);
  green.fill(Qt::green);
  ASSERT_TRUE(green.save(QString::fromStdString(Host("c/pics/next.jpg")), "JPEG"));
  const Picture changed = LoadPicture("c:\\pics\\next.jpg");
  EXPECT_EQ(changed.WidthPixels(), 300);
  const QImage now = PictureForSize(changed, QSize(150, 200));
  ASSERT_EQ(now.size(), QSize(150, 200));
  EXPECT_GT(now.pixelColor(75, 100).green(), 200);
  EXPECT_LT(now.pixelColor(75, 100).red(), 60);
}

// The viewer asks ahead for the next picture as soon as it shows one, before that one is drawn:
// the decode made ahead for the picture on screen must still be there when it is drawn. A red
// picture decoded ahead is written over in place by a green one of the same size and time, so
// that only the decode made ahead can draw red.
TEST_F(PictureTest, TheDecodeMadeAheadServesTheDrawAfterTheNextRequest) {
  SaveImage("shown.bmp", 400, 300, "BMP");
  SaveImage("after.bmp", 400, 300, "BMP");
  PrefetchPicture("c:\\pics\\shown.bmp", 200, 150);
  PrefetchPicture("c:\\pics\\after.bmp", 200, 150);
  QThreadPool::globalInstance()->waitForDone();
  const std::string host = Host("c/pics/shown.bmp");
  struct stat before {};
  ASSERT_EQ(::stat(host.c_str(), &before), 0);
  QImage green(400, 300, QImage::Format_RGB32);
  green.fill(Qt::green);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(green.save(&buffer, "BMP"));
  ASSERT_EQ(static_cast<off_t>(bytes.size()), before.st_size);
  std::ofstream(host, std::ios::binary | std::ios::in | std::ios::out)
      .write(bytes.constData(), bytes.size());
  const timespec times[] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, host.c_str(), times, 0), 0);

  // Drawn a pixel narrower than asked for ahead, as a box placed in twips may come out.
  const Picture shown = LoadPicture("c:\\pics\\shown.bmp");
  const QImage image = PictureForSize(shown, QSize(199, 150));
  EXPECT_GT(image.pixelColor(100, 75).red(), 200) << "decoded ahead";
  EXPECT_EQ(PictureForSize(shown, QSize(199, 150)).cacheKey(), image.cacheKey())
      << "a repaint draws the same decode";
  // Once taken, the decode made ahead is gone: a fresh load draws the file as it is now.
  EXPECT_GT(PictureForSize(LoadPicture("c:\\pics\\shown.bmp"), QSize(199, 150))
                .pixelColor(100, 75)
                .green(),
            200);
  FinishPrefetch();
}

// A host name that is not UTF-8 keeps its bytes up to the file: the thumbnail and the viewer
// showed nothing for "caf\xe9.jpg".
TEST_F(PictureTest, ANameThatIsNotUtf8Loads) {
  SaveImage("plain.jpg", 1600, 1200, "JPEG");
  std::filesystem::rename(Host("c/pics/plain.jpg"), Host("c/pics/caf\xe9.jpg"));
  bool ok = false;
  const Picture picture = LoadPicture("c:\\pics\\caf\xe9.jpg", &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(picture.WidthPixels(), 1600);
  EXPECT_EQ(PictureForSize(picture, QSize(80, 60)).size(), QSize(80, 60));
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
