// The viewer on the Qt view, offscreen: the picture centred on the black window over the whole
// screen, the panel at its place above it with its pictures and texts, and the hover look of a
// button reached through a real pointer event.
#include <cmath>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

#include "app/frm_main.h"
#include "app/frm_pic_control.h"
#include "app/frm_show_pic.h"
#include "settings/app_settings.h"
#include "tests/app/app_sandbox.h"
#include "tests/platform/qt/qt_test_services.h"

namespace {

class ViewerViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vb::InstallUiServices(&vb::qt::TestServices());
    sandbox_.MakeFolder("c:\\pics");
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(QColor(20, 60, 220));
    ASSERT_TRUE(picture.save(QString::fromStdString(sandbox_.Host("c:\\pics\\blue.jpg")), "JPEG"));
    app::VersionTitle = "Corvane v5.5";
    main_ = std::make_unique<app::frmMain>(settings_, app::MainWindowLinks{},
                                           "c:\\corvane\\settings.ini");
    main_->Show();
    main_->txtPath.SetText("c:\\pics");
    // The first click on the list shows the exclusion hint; it is answered as it opens.
    QTimer::singleShot(0, [] {
      if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    main_->lstCurFileNames.UserSelect(0, 0);
    main_->imgThumb.UserClick();
    Settle();
  }
  void TearDown() override {
    main_->Viewer().Close();
    main_->Unload();
    main_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    vb::InstallUiServices(nullptr);
  }
  static void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  vb::qt::FormView* View(const vb::Form& form) { return vb::qt::TestServices().ViewOf(form); }
  static QImage Grab(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }

  app_test::Sandbox sandbox_;
  AppSettings settings_;
  std::unique_ptr<app::frmMain> main_;
};

TEST_F(ViewerViewTest, ThePictureIsCentredOnTheBlackScreen) {
  const QSize screen = QGuiApplication::primaryScreen()->size();
  vb::qt::FormView* window = View(main_->Viewer().ShowPic());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->geometry(), QRect(QPoint(0, 0), screen));
  EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
  const QImage shot = Grab(window);
  const QPoint centre(screen.width() / 2, screen.height() / 2);
  const QColor middle = shot.pixelColor(centre);
  EXPECT_GT(middle.blue(), 180);
  EXPECT_LT(middle.red(), 70);
  // Just inside and just outside the picture's box, which is 400 x 300 and centred.
  const int left = (screen.width() - 400) / 2, top = (screen.height() - 300) / 2;
  EXPECT_GT(shot.pixelColor(left + 3, top + 3).blue(), 180);
  EXPECT_EQ(shot.pixelColor(left - 3, top + 150), QColor(Qt::black));
  EXPECT_EQ(shot.pixelColor(2, 2), QColor(Qt::black));
}

TEST_F(ViewerViewTest, ThePanelSitsInTheLowerRightCornerAboveThePicture) {
  const QSize screen = QGuiApplication::primaryScreen()->size();
  app::frmPicControl& panel = main_->Viewer().PicControl();
  vb::qt::FormView* view = View(panel);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->size(), QSize(242, 96));
  EXPECT_EQ(view->pos(), QPoint(static_cast<int>(std::lround(screen.width() - 3700 / 15.0)),
                                static_cast<int>(std::lround(screen.height() - 1520 / 15.0))));
  EXPECT_TRUE(view->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(view->parentWidget(), View(main_->Viewer().ShowPic())) << "owned by the picture";
  auto* name = qobject_cast<QLabel*>(view->WidgetOf(panel.lblPicName));
  auto* size = qobject_cast<QLabel*>(view->WidgetOf(panel.lblPicSize));
  ASSERT_TRUE(name && size);
  EXPECT_EQ(name->text(), QString("Name: blue.jpg"));
  EXPECT_EQ(size->text(), QString("Size: 400x300"));
  EXPECT_TRUE(name->isVisible());
}

TEST_F(ViewerViewTest, PointingAtAButtonShowsItsHoverLook) {
  app::frmPicControl& panel = main_->Viewer().PicControl();
  vb::qt::FormView* view = View(panel);
  QWidget* next = view->WidgetOf(panel.cmdFwd);
  ASSERT_NE(next, nullptr);
  const auto look = [view, next] { return Grab(view).copy(next->geometry()); };
  const QImage before = look();
  QMouseEvent move(QEvent::MouseMove, QPointF(27, 19), next->mapToGlobal(QPointF(27, 19)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(next, &move);
  Settle();
  const QImage after = look();
  ASSERT_EQ(before.size(), QSize(54, 38));
  // The quiet outline becomes a bright filled button.
  EXPECT_GT(qGray(after.pixel(10, 30)), qGray(before.pixel(10, 30)) + 80);
  QMouseEvent away(QEvent::MouseMove, QPointF(5, 5), view->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(view, &away);
  Settle();
  EXPECT_EQ(look(), before);
}

}  // namespace
