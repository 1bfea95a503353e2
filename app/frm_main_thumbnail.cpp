// The list of current names: its selection marks the files a renaming leaves alone, and a click
// previews the first selected file as a thumbnail when it is a picture.
#include "app/frm_main.h"
#include "app/frm_pic_control.h"
#include "app/picture_fit.h"
#include "app/picture_name.h"
#include "engine/rename_command.h"
#include "platform/controls/ui_services.h"

namespace app {

namespace {

// The thumbnail's designed box, 59 x 52 pixels.
constexpr int kThumbWidth = 885;
constexpr int kThumbHeight = 780;

}  // namespace

void frmMain::FitThumbnail() {
  const int tx = vb::Screen::TwipsPerPixelX(), ty = vb::Screen::TwipsPerPixelY();
  const FitBox box = ThumbnailFit(static_cast<float>(imgThumb.Width()) / tx,
                                  static_cast<float>(imgThumb.Height()) / ty);
  if (box.width <= 0 || box.height <= 0) return;
  imgThumb.Move(imgThumb.Left(), imgThumb.Top(), static_cast<int>(box.width * tx + 0.5f),
                static_cast<int>(box.height * ty + 0.5f));
}

// The picture-name test is made on the list entry itself, so that the entry shown and the file
// loaded are always the same one, whatever order the folder is read in.
void frmMain::frmMain_lstCurFileNames_Click() {
  imgThumb.SetStretch(false);
  if (!exclusionHintShown_) {
    exclusionHintShown_ = true;
    vb::MsgBox("Selected Files Will NOT Be Renamed! [Ctrl+Mouse Click to Select/Unselect]",
               vb::vbOKOnly + vb::vbExclamation, engine::kInfoTitle);
  }
  state_.WorkName = txtMasterName.Text();
  const std::string base = txtPath.Text() + "\\";
  for (int i = 0; i < lstCurFileNames.ListCount(); ++i) {
    if (!lstCurFileNames.Selected(i)) continue;
    const std::string name = lstCurFileNames.List(i);
    if (IsPictureName(name)) {
      imgThumb.SetEnabled(true);
      imgThumb.SetVisible(false);
      imgThumb.SetPicture(vb::LoadPicture(base + name));
      picture_.CurPicFolder = base;
      picture_.CurPicName = name;
      picture_.CurPicIndex = i;
    } else {
      imgThumb.SetEnabled(false);
      imgThumb.SetVisible(false);
      imgThumb.Move(imgThumb.Left(), imgThumb.Top(), kThumbWidth, kThumbHeight);
      imgThumb.SetPicture(vb::Picture());
      picture_.CurPicFolder.clear();
      picture_.CurPicName.clear();
    }
    break;
  }
  FitThumbnail();
  imgThumb.SetStretch(true);
  imgThumb.SetVisible(true);
}

// The main window is minimised and disabled while the viewer is open; the panel's close button
// (or closing the picture window) brings it back. Without a current picture (after a change of
// folder) the click does nothing, so the program is never left without a usable window.
void frmMain::frmMain_imgThumb_Click() {
  if (picture_.CurPicName.empty()) return;
  viewer_.FreshWindows();
  SetWindowState(1);
  SetEnabled(false);
  viewer_.ShowPicture();
  if (!picture_.CurPicName.empty()) viewer_.PicControl().Show();
}

}  // namespace app
