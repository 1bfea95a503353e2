#include "qt_test_app.h"

#include <QApplication>
#include <QTest>

#include "platform/files/files.h"

namespace vb::qt {
namespace {

// Qt wants its arguments to outlive the application.
int argc = 1;
char arg0[] = "platform_qt_test";
char* argv[] = {arg0, nullptr};

class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    app_ = std::make_unique<QApplication>(argc, argv);
    services_ = std::make_unique<QtUiServices>();
  }
  void TearDown() override {
    InstallUiServices(nullptr);
    services_.reset();
    app_.reset();
  }
  std::unique_ptr<QApplication> app_;
  std::unique_ptr<QtUiServices> services_;
};

QtEnvironment* environment =
    static_cast<QtEnvironment*>(::testing::AddGlobalTestEnvironment(new QtEnvironment));

}  // namespace

QtUiServices& TestServices() {
  return *environment->services_;
}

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
