// The chain of the folder controls: a drive choice sets the directory list, the directory list
// sets the path text, and every change of the path text shows the folder's name and reloads the
// lists.
#include "app/frm_main.h"
#include "engine/rename_command.h"
#include "platform/controls/ui_services.h"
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

}  // namespace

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
  txtPath.SetText(dir1.Path());
  imgThumb.SetPicture(vb::Picture());
  picture_.CurPicFolder.clear();
  picture_.CurPicName.clear();
  if (!dirListClicked_) return;
  dirListClicked_ = false;
  cmdUndoButton3.SetVisible(true);
}

void frmMain::frmMain_txtPath_Change() {
  lblCurSourceFolderName.SetCaption(ShownFolderName(txtPath.Text()));
  engine::LoadFileList(engine_);
}

}  // namespace app
