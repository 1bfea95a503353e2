#include "app/show_help.h"

#include <string>

#include "engine/rename_command.h"
#include "platform/controls/ui_services.h"
#include "platform/files/files.h"
#include "platform/shell/shell.h"

namespace app {

void ShowHelp() {
  const std::string file = win::AppFilesPath() + "\\CorvaneHelp.chm";
  const win::HINSTANCE result =
      win::ShellExecuteA(0, "open", file.c_str(), "", "", win::SW_SHOWNORMAL);
  if (result > 32) return;
  // Without a word the help button would seem to do nothing; the message names the file, so
  // the user can open it (or its pages) another way.
  // The path stands on a line of its own, so that the box never breaks it.
  const std::string text = result == win::SE_ERR_FNF
                               ? "Help File Not Found:\n" + file
                               : "No Program Could Open The Help File:\n" + file;
  vb::MsgBox(text, vb::vbOKOnly + vb::vbExclamation, engine::kInfoTitle);
}

}  // namespace app
