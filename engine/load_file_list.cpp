#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "engine/file_list.h"
#include "engine/filtering.h"
#include "engine/folder_listing.h"
#include "engine/folder_paths.h"
#include "platform/files/files.h"

namespace engine {
namespace {

// The lists, the rename and the undo work with the lowered path. The real spelling of the folder
// the user wrote is remembered first, so that the lowered path still names that folder when a
// sibling differs from it only in case ("Photos" beside "photos").
void RememberWrittenFolder(const std::string& written) {
  if (win::FolderExists(written)) win::RememberSpelling(DisplayFolder(RealFolderPath(written)));
}

// A folder pasted from a Linux file manager or terminal ("/home/me/Pictures") means that folder:
// it is named through the drive table, as the working directory is at start-up. A host path on
// no drive stays as typed, and lists nothing. A "/" typed after the drive is a separator, as
// Windows reads it; it is written as "\\" so that the folder's shown name and a folder rename
// see the last part alone.
std::string ProgramPathOf(const std::string& typed) {
  std::string path = typed;
  if (!path.empty() && path.front() == '/') {
    std::string win = win::ToWinPath(path);
    if (win.empty()) return typed;
    path = std::move(win);
  }
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

}  // namespace

void LoadFileList(Engine& e) {
  RenameState& st = e.state;
  MainControls& ui = e.ui;
  st.FilePos = 0;
  st.WorkName = ui.txtMasterName.Text();
  const std::string written = ProgramPathOf(ui.txtPath.Text());
  std::string path = LowerCase(written);
  if (path != written) RememberWrittenFolder(written);
  if (path.empty()) path = "c:\\";
  ui.txtPath.SetText(path);

  ShowFolderFiles(e, path + "\\");
}

void ShowFolderFiles(Engine& e, const std::string& folder) {
  RenameState& st = e.state;
  MainControls& ui = e.ui;
  st.FileCount = 0;
  ui.lstCurFileNames.Clear();
  ui.lstNewFileNames.Clear();
  ui.lblNrOfFilesInSourceFolder.SetCaption("0");
  const FolderListing listing = ListFolder(folder, FileOrderOf(e.settings));
  for (const std::string& name : listing.files) ui.lstCurFileNames.AddItem(name);
  st.FileCount = int64_t(listing.files.size());
  // Nothing can show the label between two entries, so the count is written once.
  ui.lblNrOfFilesInSourceFolder.SetCaption(std::to_string(st.FileCount));
}

}  // namespace engine
