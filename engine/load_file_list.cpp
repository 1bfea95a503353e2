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
  // The path keeps the case it was typed in: lowered, it could name a case twin of the folder
  // ("photos" beside "Photos"), or no folder at all on a drive whose own folder has capitals.
  std::string path = ProgramPathOf(ui.txtPath.Text());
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
  const FolderListing& listing = ListingOf(st.Listing, folder, FileOrderOf(e.settings));
  for (const std::string& name : listing.files) ui.lstCurFileNames.AddItem(name);
  st.FileCount = int64_t(listing.files.size());
  // Nothing can show the label between two entries, so the count is written once.
  ui.lblNrOfFilesInSourceFolder.SetCaption(std::to_string(st.FileCount));
}

}  // namespace engine
