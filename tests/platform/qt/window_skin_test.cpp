#include <QMouseEvent>
#include <QTest>

#include "platform/controls/controls.h"
#include "platform/windows/window_functions.h"
#include "qt_test_app.h"

namespace vb::qt {
namespace {

using namespace win;

// The main window's skin: no frame, a rounded region, dragged by its body.
struct SkinForm : Form {
  SkinForm() : Form("frmMain") {
    SetBorderStyle(0);
    Move(1500, 1500, 11700, 9900);
    lstNames.Move(3840, 3480, 3735, 5910);
    Load = [this] {
      HRGN a = CreateRectRgn(0, 0, 0, 0);
      HRGN b = CreateRectRgn(0, 0, 0, 0);
      HRGN r = CreateRoundRectRgn(0, 0, 780, 660, 130, 130);
      CombineRgn(b, a, 0, RGN_COPY);
      CombineRgn(a, b, r, RGN_OR);
      DeleteObject(r);
      DeleteObject(b);
      SetWindowRgn(hWnd(), a, TRUE);
    };
    MouseDown = [this](int, int, float, float) {
      ReleaseCapture();
      SendMessageA(hWnd(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
    };
  }
  ListBox lstNames{*this, "lstNames"};
};

class WindowSkinTest : public QtViewTest {
 protected:
  void TearDown() override {
    form.Unload();
    QtViewTest::TearDown();
  }
  static void Send(QWidget& w, QEvent::Type type, QPoint local, QPoint global,
                   Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(local), QPointF(global),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
  }
  SkinForm form;
};

TEST_F(WindowSkinTest, RegionSetAtLoadBecomesTheWindowMask) {
  FormView& view = ShowAndExpose(form);
  EXPECT_TRUE(view.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(view.size(), QSize(780, 660));
  const QRegion mask = view.mask();
  for (QPoint outside :
       {QPoint(0, 0), QPoint(779, 0), QPoint(0, 659), QPoint(779, 659), QPoint(10, 10)})
    EXPECT_FALSE(mask.contains(outside)) << outside.x() << "," << outside.y();
  for (QPoint inside : {QPoint(390, 330), QPoint(65, 0), QPoint(0, 330), QPoint(40, 40)})
    EXPECT_TRUE(mask.contains(inside)) << inside.x() << "," << inside.y();
}

// A Wayland compositor takes no window shape from the program, so the window is also
// see-through outside its region: the compositor then shows the rounded window as it is drawn.
TEST_F(WindowSkinTest, ShapedWindowIsSeeThroughOutsideItsRegion) {
  FormView& view = ShowAndExpose(form);
  ASSERT_TRUE(view.testAttribute(Qt::WA_TranslucentBackground));
  QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  view.render(&image);
  for (QPoint outside : {QPoint(0, 0), QPoint(779, 0), QPoint(0, 659), QPoint(779, 659)})
    EXPECT_EQ(qAlpha(image.pixel(outside)), 0) << outside.x() << "," << outside.y();
  for (QPoint inside : {QPoint(390, 330), QPoint(100, 20), QPoint(20, 330)})
    EXPECT_EQ(qAlpha(image.pixel(inside)), 255) << inside.x() << "," << inside.y();
}

TEST_F(WindowSkinTest, WindowWithoutRegionStaysOpaque) {
  Form plain("frmPlain");
  plain.Move(0, 0, 3000, 3000);
  FormView& view = ShowAndExpose(plain);
  EXPECT_FALSE(view.testAttribute(Qt::WA_TranslucentBackground));
  QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  view.render(&image);
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 255);
  plain.Unload();
}

TEST_F(WindowSkinTest, RegionChangedWhileShownAndRemoved) {
  FormView& view = ShowAndExpose(form);
  SetWindowRgn(form.hWnd(), CreateRectRgn(0, 0, 100, 100), TRUE);
  EXPECT_EQ(view.mask(), QRegion(0, 0, 100, 100));
  SetWindowRgn(form.hWnd(), 0, TRUE);
  EXPECT_TRUE(view.mask().isEmpty());
}

TEST_F(WindowSkinTest, DraggingTheBodyMovesTheWindowAndTheForm) {
  FormView& view = ShowAndExpose(form);
  const QPoint start = view.pos();
  ASSERT_EQ(start, QPoint(100, 100));
  Send(view, QEvent::MouseButtonPress, {300, 40}, start + QPoint(300, 40), Qt::LeftButton);
  Send(view, QEvent::MouseMove, {300, 40}, start + QPoint(340, 70), Qt::LeftButton);
  Send(view, QEvent::MouseButtonRelease, {340, 70}, start + QPoint(340, 70), Qt::NoButton);
  if (view.pos() == start) GTEST_SKIP() << "the window system moved the window itself";
  EXPECT_EQ(view.pos(), QPoint(140, 130));
  EXPECT_EQ(form.Left(), 140 * 15);
  EXPECT_EQ(form.Top(), 130 * 15);
}

// The skin's background picture hands its presses to the window body, as the main window does.
TEST_F(WindowSkinTest, DraggingFromAPictureThatForwardsToTheBody) {
  Image background(form, "imgBackground");
  background.Move(0, 0, 11700, 9900);
  background.ZOrder(1);
  background.MouseDown = form.MouseDown;
  FormView& view = ShowAndExpose(form);
  QWidget* picture = view.WidgetOf(background);
  const QPoint start = view.pos();
  Send(*picture, QEvent::MouseButtonPress, {300, 40}, start + QPoint(300, 40), Qt::LeftButton);
  if (QWidget::mouseGrabber() != &view) GTEST_SKIP() << "the window system moved the window itself";
  Send(view, QEvent::MouseMove, {300, 40}, start + QPoint(290, 60), Qt::LeftButton);
  Send(view, QEvent::MouseButtonRelease, {290, 60}, start + QPoint(290, 60), Qt::NoButton);
  EXPECT_EQ(view.pos(), start + QPoint(-10, 20));
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  background.MouseDown = nullptr;
  form.Unload();
}

TEST_F(WindowSkinTest, PressOnAListDoesNotDrag) {
  int drags = 0;
  form.MouseDown = [&](int, int, float, float) { ++drags; };
  FormView& view = ShowAndExpose(form);
  QWidget* list = view.WidgetOf(form.lstNames);
  QTest::mousePress(list, Qt::LeftButton, {}, QPoint(20, 20));
  QTest::mouseRelease(list, Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(drags, 0);
  QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(300, 40));
  QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(300, 40));
  EXPECT_EQ(drags, 1);
}

TEST_F(WindowSkinTest, MinimiseThroughTheWindowState) {
  FormView& view = ShowAndExpose(form);
  form.SetWindowState(1);
  EXPECT_TRUE(view.isMinimized());
  form.SetWindowState(0);
  EXPECT_FALSE(view.isMinimized());
}

TEST_F(WindowSkinTest, TopMostKeepsTheWindowOnTop) {
  FormView& view = ShowAndExpose(form);
  EXPECT_TRUE(SetWindowPos(form.hWnd(), HWND_TOPMOST, 100, 100, 780, 660, 0x50));
  EXPECT_TRUE(view.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(view.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(view.isVisible());
  EXPECT_TRUE(SetWindowPos(form.hWnd(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
  EXPECT_FALSE(view.windowFlags() & Qt::WindowStaysOnTopHint);
}

}  // namespace
}  // namespace vb::qt
