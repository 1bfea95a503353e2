#include "platform/qt/application.h"

#include <QApplication>

#include "platform/qt/qt_ui_services.h"

namespace vb {

int RunApplication(int argc, char** argv, std::function<void()> start) {
  QApplication app(argc, argv);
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
