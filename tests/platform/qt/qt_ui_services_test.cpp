#include "platform/qt/qt_ui_services.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <thread>

#include "platform/controls/completion.h"

#include "qt_test_app.h"

namespace vb::qt {
namespace {

using QtUiServicesTest = QtViewTest;

TEST_F(QtUiServicesTest, TwipsPerPixelFollowTheScreensDotsPerInch) {
  QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  if (screen->logicalDotsPerInchX() != 96) GTEST_SKIP() << "the test screen is not at 96 dpi";
  EXPECT_EQ(Screen::TwipsPerPixelX(), 15);
  EXPECT_EQ(Screen::TwipsPerPixelY(), 15);
  EXPECT_EQ(Screen::Width(), screen->size().width() * 15);
  EXPECT_EQ(Screen::Height(), screen->size().height() * 15);
}

TEST_F(QtUiServicesTest, TimerTicksUntilItStopsItself) {
  int ticks = 0;
  int ticket = 0;
  ticket = Ui().StartTimer(5, [&] {
    if (++ticks == 3) Ui().StopTimer(ticket);
  });
  QTRY_COMPARE_WITH_TIMEOUT(ticks, 3, 10000);
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  QTest::qWait(30);
  EXPECT_EQ(ticks, 3);
  Ui().StopTimer(ticket);
}

TEST_F(QtUiServicesTest, WaitingForWorkOfAnotherThreadKeepsTheTimersRunning) {
  Completion work;
  int ticks = 0;
  const int ticket = Ui().StartTimer(5, [&] { ++ticks; });
  std::thread worker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    work.Finish();
  });
  Ui().WaitFor(work);
  worker.join();
  Ui().StopTimer(ticket);
  EXPECT_TRUE(work.Finished());
  EXPECT_GE(ticks, 5);
  // Work that is done already costs no wait.
  Ui().WaitFor(work);
}

TEST_F(QtUiServicesTest, MessageBoxIsPlainWithTitleIconAndOneOkButton) {
  QString text, title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  Qt::TextFormat format = Qt::AutoText;
  qsizetype buttons = 0;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    text = box->text();
    title = box->windowTitle();
    icon = box->icon();
    format = box->textFormat();
    buttons = box->buttons().size();
    box->button(QMessageBox::Ok)->click();
  });
  const int answer = MsgBox("<b>Device Not Ready!</b>", vbOKOnly + vbExclamation, "Corvane Info!");
  EXPECT_EQ(answer, vbOK);
  EXPECT_EQ(text, QStringLiteral("<b>Device Not Ready!</b>"));
  EXPECT_EQ(title, QStringLiteral("Corvane Info!"));
  EXPECT_EQ(icon, QMessageBox::Warning);
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_EQ(buttons, 1);
}

// A window manager draws the title beside its icon and three buttons; a box as narrow as a short
// text ("Files Renamed!") showed "Cor... fo!" there.
TEST_F(QtUiServicesTest, MessageBoxIsWideEnoughForItsTitle) {
  int width = 0;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    width = box->width();
    box->button(QMessageBox::Ok)->click();
  });
  const QString title = QStringLiteral("Corvane Update Check Info!");
  MsgBox("Done!", vbOKOnly + vbExclamation, title.toStdString());
  QFont bold = QApplication::font();
  bold.setBold(true);
  const int frameButtons = 4 * 20;
  EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance(title) + frameButtons);
}

TEST_F(QtUiServicesTest, FormsGetAWindowWhenShownAndLoseItWhenUnloaded) {
  Form form("frmAbt");
  form.Move(0, 0, 3000, 3000);
  form.SetCaption("About");
  EXPECT_EQ(TestServices().ViewOf(form), nullptr);
  form.Show();
  FormView* view = TestServices().ViewOf(form);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->isVisible());
  EXPECT_EQ(view->windowTitle(), QStringLiteral("About"));
  form.Hide();
  EXPECT_FALSE(view->isVisible());
  form.Show();
  EXPECT_EQ(TestServices().ViewOf(form), view) << "a form has one window";
  form.Unload();
  EXPECT_EQ(TestServices().ViewOf(form), nullptr);
}

}  // namespace
}  // namespace vb::qt
