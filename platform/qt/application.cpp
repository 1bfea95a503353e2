#include "platform/qt/application.h"

#include <QApplication>
#include <QIcon>
#include <QString>

#include "platform/qt/qt_ui_services.h"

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

}  // namespace

int RunApplication(int argc, char** argv, std::function<void()> start, const std::string& icon) {
  QApplication app(argc, argv);
  NameTheProgram(icon);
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
