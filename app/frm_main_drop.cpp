// A folder dragged from a file manager and dropped on the window opens as one chosen in the folder
// list does; a dropped file stands for its folder. While the confirmation is shown the folder
// controls take no input, and a drop is refused like them.
#include "app/frm_main.h"
#include "engine/folder_paths.h"
#include "platform/files/files.h"

namespace app {

namespace {

// The folder a dropped entry opens: the entry itself, or the folder of a file; "" for neither.
std::string DroppedFolder(const std::string& entry) {
  if (win::FolderExists(entry)) return engine::DisplayFolder(entry);
  if (!win::FileExists(entry)) return {};
  return engine::DisplayFolder(engine::ParentFolder(entry));
}

}  // namespace

void frmMain::WireDropEvents() {
  SetOLEDropMode(1);
  OLEDragOver = [this](const std::vector<std::string>& files, int& effect) {
    frmMain_Form_OLEDragOver(files, effect);
  };
  OLEDragDrop = [this](const std::vector<std::string>& files) { frmMain_Form_OLEDragDrop(files); };
}

bool frmMain::TakesDroppedFolder() const {
  return state_.ConfirmState == 0 && txtPath.AcceptsInput();
}

void frmMain::frmMain_Form_OLEDragOver(const std::vector<std::string>& files, int& effect) {
  if (!TakesDroppedFolder() || files.empty() || DroppedFolder(files.front()).empty())
    effect = vb::vbDropEffectNone;
}

void frmMain::frmMain_Form_OLEDragDrop(const std::vector<std::string>& files) {
  if (!TakesDroppedFolder() || files.empty()) return;
  const std::string folder = DroppedFolder(files.front());
  if (!folder.empty()) OpenFolder(folder);
}

void frmMain::OpenFolder(const std::string& folder) {
  // The folder list moves to it and the path box and the file list follow; a folder that the
  // list cannot show is still opened through the path box, as typing it would.
  if (!dir1.SetPath(folder)) txtPath.SetText(folder);
}

}  // namespace app
