// The chain of the folder controls: a drive choice sets the directory list, the directory list
// sets the path text, and every change of the path text shows the folder's name and reloads the
// lists.
#include <string_view>

#include "app/frm_main.h"
#include "engine/file_list.h"
#include "engine/folder_paths.h"
#include "engine/rename_command.h"
#include "platform/controls/ui_services.h"
#include "platform/files/files.h"
#include "platform/text/utf8.h"

namespace app {

namespace {

constexpr std::size_t kShownNameLength = 23;

// The folder's own name as the name label shows it. A text without any backslash is shown
// whole: it is all name.
std::string ShownFolderName(const std::string& path) {
  const std::size_t slash = path.rfind('\\');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (text::CharCount(name) > kShownNameLength) {
    name = std::string(text::LeftChars(name, kShownNameLength)) + "...";
  }
  return name;
}

// Two spellings of the path box name the same folder when they differ only in trailing
// backslashes ("c:\\pics" and "c:\\pics\\").
bool SameFolder(std::string_view a, std::string_view b) {
  while (!a.empty() && a.back() == '\\') a.remove_suffix(1);
  while (!b.empty() && b.back() == '\\') b.remove_suffix(1);
  return a == b;
}

}  // namespace

void frmMain::ClearThumbnail() {
  imgThumb.SetPicture(vb::Picture());
  picture_.CurPicFolder.clear();
  picture_.CurPicName.clear();
}

void frmMain::FollowTypedPath() {
  const std::string& path = txtPath.Text();
  if (followingTypedPath_ || engine::FolderKey(path) == engine::FolderKey(dir1.Path())) return;
  if (!win::FolderExists(path)) return;
  followingTypedPath_ = true;
  (void)dir1.SetPath(engine::DisplayFolder(engine::RealFolderPath(path)));
  followingTypedPath_ = false;
}

void frmMain::frmMain_drv1_Change() {
  const std::string previous = dir1.Path().substr(0, 2);
  if (dir1.SetPath(drv1.Drive())) return;
  // Returning to the previous drive runs this handler again; when that drive has gone as
  // well, the lists stay as they are and no second message follows.
  if (drvRecovering_) return;
  vb::MsgBox("Device Not Ready!", vb::vbOKOnly + vb::vbExclamation, engine::kInfoTitle);
  drvRecovering_ = true;
  drv1.SetDrive(previous);
  drvRecovering_ = false;
}

void frmMain::frmMain_dir1_Click() {
  dirListClicked_ = true;
}

void frmMain::frmMain_dir1_Change() {
  // The tree follows a folder typed into the path box; the box keeps what was typed.
  if (followingTypedPath_) return;
  txtPath.SetText(dir1.Path());
  ClearThumbnail();
  if (!dirListClicked_) return;
  dirListClicked_ = false;
  cmdUndoButton3.SetVisible(true);
}

void frmMain::frmMain_txtPath_Change() {
  lblCurSourceFolderName.SetCaption(ShownFolderName(txtPath.Text()));
  engine::LoadFileList(engine_);
  FollowTypedPath();
  // A folder typed into the box is as much another folder as one opened in the directory list:
  // the thumbnail of the folder left behind would open the viewer there.
  if (!picture_.CurPicFolder.empty() && !SameFolder(picture_.CurPicFolder, txtPath.Text())) {
    ClearThumbnail();
  }
}

}  // namespace app
