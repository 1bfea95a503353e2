// The artwork on a dense screen: each built-in picture is drawn from its lines at the size of its
// box in device pixels, looks as its committed pixels do, and is sharper than those pixels
// enlarged.
#include "app/artwork.h"

#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/qt/drawn_picture.h"
#include "tests/platform/qt/qt_test_services.h"
#include "tests/test_data.h"

namespace {

namespace fs = std::filesystem;

// The mean difference of two images of one size, per channel, weighted by the second's
// opacity (0 to 255).
double MeanDifference(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  double sum = 0;
  long long count = 0;
  for (int row = 0; row < x.height(); ++row) {
    for (int col = 0; col < x.width(); ++col) {
      const QColor p = x.pixelColor(col, row), q = y.pixelColor(col, row);
      sum += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) +
             std::abs(p.blue() - q.blue()) + std::abs(p.alpha() - q.alpha());
      count += 4;
    }
  }
  return count == 0 ? 0 : sum / count;
}

// How sharp an image is: the mean square of the differences between neighbouring pixels across
// a row. An edge drawn sharp is one step; enlarged pixels spread it over two half steps, which
// square to half as much.
double Sharpness(const QImage& image) {
  // Over a white ground, as a window shows it.
  QImage x(image.size(), QImage::Format_RGB32);
  x.fill(Qt::white);
  QPainter(&x).drawImage(0, 0, image);
  double sum = 0;
  long long count = 0;
  for (int row = 0; row < x.height(); ++row) {
    for (int col = 1; col < x.width(); ++col) {
      const QColor p = x.pixelColor(col - 1, row), q = x.pixelColor(col, row);
      const auto step = [](int a, int b) { return double(a - b) * double(a - b); };
      sum += step(p.red(), q.red()) + step(p.green(), q.green()) + step(p.blue(), q.blue());
      ++count;
    }
  }
  return count == 0 ? 0 : sum / count;
}

TEST(ArtworkTest, EachPictureIsDrawnFromItsLinesAtTheSizeOfItsBox) {
  vb::qt::TestServices();  // the application, for the artwork's fonts
  const fs::path art = corvane_test::DataFolder() / ".." / ".." / "app" / "art";
  int drawn = 0;
  for (const auto& entry : fs::directory_iterator(art)) {
    if (entry.path().extension() != ".svg") continue;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    const vb::Picture picture = app::ArtPicture(name);
    if (picture.Empty()) continue;  // a source that the program does not show (the icon's)
    const QSize natural(picture.WidthPixels(), picture.HeightPixels());
    const QImage own = vb::qt::DrawnPicture(picture, natural);
    const QImage twice = vb::qt::DrawnPicture(picture, natural * 2);
    ASSERT_EQ(twice.size(), natural * 2);
    // At twice the size it looks as the committed pixels do ...
    const QImage back = twice.scaled(natural, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LT(MeanDifference(back, own), 6.0);
    // ... and it is sharper than those pixels enlarged.
    const QImage enlarged =
        own.scaled(natural * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_GT(Sharpness(twice), Sharpness(enlarged) * 1.3)
        << Sharpness(twice) << " against " << Sharpness(enlarged);
    // A factor that gives no whole number of pixels is drawn at its own size too.
    EXPECT_EQ(vb::qt::DrawnPicture(picture, natural * 1.25).size(), natural * 1.25);
    ++drawn;
  }
  EXPECT_GT(drawn, 30);
}

}  // namespace
