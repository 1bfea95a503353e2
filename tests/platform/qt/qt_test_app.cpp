#include "qt_test_app.h"

#include <QCoreApplication>
#include <QTest>

#include "platform/files/files.h"

namespace vb::qt {

void QtViewTest::SetUp() {
  win::SetDriveTable("c:=/tmp/corvane-qt-test;c:\\windows=/tmp/corvane-qt-test-win");
  InstallUiServices(&TestServices());
}

void QtViewTest::TearDown() {
  InstallUiServices(nullptr);
  // Windows of forms unloaded by the test are deleted later; let that happen now.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

FormView& QtViewTest::ShowAndExpose(Form& form) {
  form.Show();
  FormView* view = TestServices().ViewOf(form);
  EXPECT_NE(view, nullptr);
  EXPECT_TRUE(QTest::qWaitForWindowExposed(view));
  QCoreApplication::processEvents();
  return *view;
}

QImage QtViewTest::Grab(QWidget& widget) {
  return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace vb::qt
