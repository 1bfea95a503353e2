#include "platform/qt/application.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>
#include <QIcon>
#include <QString>
#include <QToolTip>

#include "platform/qt/accessible_controls.h"
#include "platform/qt/display_platform.h"
#include "platform/qt/qt_ui_services.h"
#include "platform/qt/units.h"

namespace vb {

namespace {

// The desktop matches windows to the program's desktop entry by this name.
void NameTheProgram(const std::string& builtInIcon) {
  QApplication::setApplicationName(QStringLiteral("Corvane"));
  QApplication::setDesktopFileName(QStringLiteral("corvane"));
  if (builtInIcon.empty()) return;
  QIcon icon(QStringLiteral(":/") + QString::fromStdString(builtInIcon));
  if (!icon.isNull()) QApplication::setWindowIcon(icon);
}

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

qt::DisplayEnvironment ProcessEnvironment() {
  return {Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"),
          Variable("XDG_SESSION_TYPE")};
}

// The program's arguments with the chosen platform as Qt's -platform argument. The choice is
// not put into the environment, so the programs started from Corvane (the help viewer, a
// picture's program) still choose their own.
class Arguments {
 public:
  Arguments(int argc, char** argv, const std::string& platform) : platform_(platform) {
    list_.assign(argv, argv + argc);
    if (!platform_.empty()) {
      list_.push_back(flag_);
      list_.push_back(platform_.data());
    }
    count_ = static_cast<int>(list_.size());
    list_.push_back(nullptr);
  }
  Arguments(const Arguments&) = delete;
  Arguments& operator=(const Arguments&) = delete;
  int& Count() { return count_; }
  char** List() { return list_.data(); }

 private:
  char flag_[10] = "-platform";
  std::string platform_;
  std::vector<char*> list_;
  int count_ = 0;
};

void TellWhatThePlatformCannotDo() {
  const std::string notice = qt::PlatformNotice(QGuiApplication::platformName().toStdString());
  if (!notice.empty()) std::fprintf(stderr, "corvane: %s\n", notice.c_str());
}

}  // namespace

void SetToolTipFont(const std::string& name, float pointSize) {
  QToolTip::setFont(qt::ToQFont(name, pointSize, false));
}

int RunApplication(int argc, char** argv, std::function<void()> start, const std::string& icon) {
  // Qt keeps the argument count and list for the application's life.
  Arguments arguments(argc, argv, qt::ChooseQtPlatform(ProcessEnvironment()));
  QApplication app(arguments.Count(), arguments.List());
  TellWhatThePlatformCannotDo();
  NameTheProgram(icon);
  qt::InstallAccessibleControls();
  // The program ends when its forms are unloaded, not when a window happens to close.
  QApplication::setQuitOnLastWindowClosed(false);
  int code = 0;
  {
    qt::QtUiServices services;
    services.SetQuitWhenAllUnloaded(true);
    InstallUiServices(&services);
    if (start) start();
    code = app.exec();
    InstallUiServices(nullptr);
  }
  return code;
}

}  // namespace vb
