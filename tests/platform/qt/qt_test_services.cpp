#include "tests/platform/qt/qt_test_services.h"

#include <errno.h>

#include <memory>

#include <gtest/gtest.h>

#include <QApplication>

namespace vb::qt {
namespace {

// Qt wants its arguments to outlive the application; the program's own name is its first.
int argc = 1;
char* argv[] = {program_invocation_short_name, nullptr};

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

}  // namespace vb::qt
