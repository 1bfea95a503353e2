#include "platform/qt/application.h"

#include <QApplication>
#include <QIcon>
#include <QString>

#include "platform/files/files.h"

#include "platform/qt/qt_ui_services.h"

namespace vb {

namespace {

// The desktop matches windows to the program's desktop entry by this name.
void NameTheProgram(const std::string& iconPath) {
  QApplication::setApplicationName(QStringLiteral("Corvane"));
  QApplication::setDesktopFileName(QStringLiteral("corvane"));
  std::string host;
  if (iconPath.empty() || !win::ResolvePath(iconPath, host)) return;
  QIcon icon(QString::fromStdString(host));
  if (!icon.isNull()) QApplication::setWindowIcon(icon);
}

}  // namespace

int RunApplication(int argc, char** argv, std::function<void()> start,
                   const std::string& iconPath) {
  QApplication app(argc, argv);
  NameTheProgram(iconPath);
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
