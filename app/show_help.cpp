#include "app/show_help.h"

#include <string>

#include "platform/files/files.h"
#include "platform/shell/shell.h"

namespace app {

void ShowHelp() {
  const std::string file = win::AppFilesPath() + "\\CorvaneHelp.chm";
  win::ShellExecuteA(0, "open", file.c_str(), "", "", win::SW_SHOWNORMAL);
}

}  // namespace app
