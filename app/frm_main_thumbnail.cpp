// The list of current names: its selection marks the files a renaming leaves alone, and a click
// previews the first selected file as a thumbnail when it is a picture.
#include "app/frm_main.h"
#include "app/picture_name.h"
#include "engine/rename_command.h"
#include "platform/controls/ui_services.h"

namespace app {

namespace {

// The thumbnail's designed box, 59 x 52 pixels; a fitted picture is 59 wide (landscape) or
// 46 high (portrait and square).
constexpr int kThumbWidth = 885;
constexpr int kThumbHeight = 780;
constexpr int kFitWidth = 885;
constexpr int kFitHeight = 690;

}  // namespace

void frmMain::FitThumbnail() {
  const double w = imgThumb.Width();
  const double h = imgThumb.Height();
  if (w <= 0 || h <= 0) return;
  const double scale = w > h ? w / kFitWidth : h / kFitHeight;
  imgThumb.Move(imgThumb.Left(), imgThumb.Top(), static_cast<int>(w / scale + 0.5),
                static_cast<int>(h / scale + 0.5));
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
      curPicFolder_ = base;
      curPicName_ = name;
      curPicIndex_ = i;
    } else {
      imgThumb.SetEnabled(false);
      imgThumb.SetVisible(false);
      imgThumb.Move(imgThumb.Left(), imgThumb.Top(), kThumbWidth, kThumbHeight);
      imgThumb.SetPicture(vb::Picture());
      curPicFolder_.clear();
      curPicName_.clear();
    }
    break;
  }
  FitThumbnail();
  imgThumb.SetStretch(true);
  imgThumb.SetVisible(true);
}

}  // namespace app
