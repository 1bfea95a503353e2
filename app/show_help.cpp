#include "app/show_help.h"

#include <string>

#include "engine/rename_command.h"
#include "platform/controls/ui_services.h"
#include "platform/files/files.h"
#include "platform/shell/shell.h"

namespace app {

namespace {

// The file the message names: the HTML pages, which any browser opens, unless only the compiled
// file is there. The user opens it by hand, so it is named as a path of this computer.
std::string NamedHelpFile(const std::string& folder) {
  const std::string chm = folder + "\\CorvaneHelp.chm";
  const std::string pages = folder + "\\CorvaneHelp\\index.html";
  const std::string named = win::FileExists(chm) && !win::FileExists(pages) ? chm : pages;
  std::string host;
  return win::ResolvePath(named, host) ? host : named;
}

}  // namespace

void ShowHelp() {
  const std::string folder = win::AppFilesPath();
  const std::string file = folder + "\\CorvaneHelp.chm";
  const win::HINSTANCE result =
      win::ShellExecuteA(0, "open", file.c_str(), "", "", win::SW_SHOWNORMAL);
  if (result > 32) return;
  // Without a word the help button would seem to do nothing. The path stands on a line of its
  // own, so that the box never breaks it.
  const std::string text = result == win::SE_ERR_FNF
                               ? "Help File Not Found:\n" + NamedHelpFile(folder)
                               : "No Program Could Open The Help File:\n" + NamedHelpFile(folder);
  vb::MsgBox(text, vb::vbOKOnly + vb::vbExclamation, engine::kInfoTitle);
}

}  // namespace app
