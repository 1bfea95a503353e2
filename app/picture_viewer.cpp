#include "app/picture_viewer.h"

#include <cmath>
#include <cstdlib>

#include "app/frm_pic_control.h"
#include "app/frm_show_pic.h"
#include "app/picture_fit.h"
#include "app/picture_name.h"
#include "platform/controls/ui_services.h"

namespace app {

namespace {

int ToTwips(float pixels, int twipsPerPixel) {
  return static_cast<int>(std::lround(static_cast<double>(pixels) * twipsPerPixel));
}

float ScreenWidthPixels() {
  return static_cast<float>(vb::Screen::Width()) / static_cast<float>(vb::Screen::TwipsPerPixelX());
}

float ScreenHeightPixels() {
  return static_cast<float>(vb::Screen::Height()) /
         static_cast<float>(vb::Screen::TwipsPerPixelY());
}

}  // namespace

PictureViewer::PictureViewer(ViewerMainWindow main, CurrentPicture& picture)
    : main_(main), picture_(picture) {}

PictureViewer::~PictureViewer() {
  Close();
}

void PictureViewer::FreshWindows() {
  if (showPic_ && !showPic_->Loaded()) showPic_.reset();
  if (picControl_ && !picControl_->Loaded()) picControl_.reset();
}

frmShowPic& PictureViewer::ShowPic() {
  if (!showPic_) showPic_ = std::make_unique<frmShowPic>(*this);
  return *showPic_;
}

frmPicControl& PictureViewer::PicControl() {
  if (picControl_) return *picControl_;
  picControl_ = std::make_unique<frmPicControl>(*this);
  // Owned by the picture window, the panel stays above it however the desktop stacks a window
  // that covers the whole screen.
  picControl_->SetOwner(&ShowPic());
  return *picControl_;
}

bool PictureViewer::IsOpen() const {
  return (showPic_ && showPic_->Loaded()) || (picControl_ && picControl_->Loaded());
}

int PictureViewer::FileCount() const {
  return std::atoi(main_.lblNrOfFilesInSourceFolder.Caption().c_str());
}

void PictureViewer::ShowPicture() {
  frmShowPic& window = ShowPic();
  vb::Image& image = window.imgShowPic;
  const int tx = vb::Screen::TwipsPerPixelX(), ty = vb::Screen::TwipsPerPixelY();
  const float sw = ScreenWidthPixels(), sh = ScreenHeightPixels();
  image.SetVisible(false);
  // A picture that cannot be loaded leaves the control with the one it holds (or none).
  bool ok = false;
  const vb::Picture loaded = vb::LoadPicture(picture_.CurPicFolder + picture_.CurPicName, &ok);
  if (ok) image.SetPicture(loaded);
  const int w = image.Width() / tx, h = image.Height() / ty;
  const FitBox box = ScreenFit(static_cast<float>(w), static_cast<float>(h), sw, sh);
  image.Move(ToTwips(box.left, tx), ToTwips(box.top, ty), ToTwips(box.width, tx),
             ToTwips(box.height, ty));
  frmPicControl& panel = PicControl();
  panel.lblPicName.SetCaption("Name: " + picture_.CurPicName);
  panel.lblPicSize.SetCaption("Size: " + std::to_string(w) + "x" + std::to_string(h));
  image.SetStretch(true);
  image.SetVisible(true);
  window.Show();
  PrefetchNext();
}

void PictureViewer::PrefetchNext() {
  const int count = FileCount();
  int index = picture_.CurPicIndex;
  for (int tries = 0; tries < count; ++tries) {
    index = index + 1 >= count ? 0 : index + 1;
    const std::string& name = main_.lstCurFileNames.List(index);
    if (!IsPictureName(name)) continue;
    const std::string path = picture_.CurPicFolder + name;
    const vb::Picture next = vb::LoadPicture(path);
    if (next.Empty()) return;
    const FitBox box =
        ScreenFit(static_cast<float>(next.WidthPixels()), static_cast<float>(next.HeightPixels()),
                  ScreenWidthPixels(), ScreenHeightPixels());
    vb::PrefetchPicture(path, static_cast<int>(std::lround(box.width)),
                        static_cast<int>(std::lround(box.height)));
    return;
  }
}

void PictureViewer::Step(int direction, bool stopsSlideshow) {
  const int count = FileCount();
  const int startIndex = picture_.CurPicIndex;
  const std::string startName = picture_.CurPicName;
  // Every entry once, and the start again: a list without a picture cannot hold the step.
  for (int tries = 0; tries <= count; ++tries) {
    if (stopsSlideshow) picture_.SlideshowOn = false;
    ShowPic().imgShowPic.SetStretch(false);
    picture_.CurPicIndex += direction;
    if (!picture_.ViewStartRecorded) {
      picture_.ViewStartRecorded = true;
      picture_.ViewStartIndex = picture_.CurPicIndex - direction;
    }
    if (direction > 0 && picture_.CurPicIndex >= count) picture_.CurPicIndex = 0;
    if (direction < 0 && picture_.CurPicIndex < 0) picture_.CurPicIndex = count - 1;
    picture_.CurPicName = main_.lstCurFileNames.List(picture_.CurPicIndex);
    if (IsPictureName(picture_.CurPicName)) {
      ShowPicture();
      return;
    }
    picture_.CurPicName.clear();
  }
  picture_.CurPicIndex = startIndex;
  picture_.CurPicName = startName;
  ShowPicture();
}

void PictureViewer::EndPictureView() {
  if (picture_.ViewStartRecorded) picture_.CurPicIndex = picture_.ViewStartIndex;
  picture_.ViewStartRecorded = false;
  picture_.CurPicName = main_.lstCurFileNames.List(picture_.CurPicIndex);
  main_.form.SetWindowState(0);
}

void PictureViewer::PictureWindowClosed() {
  if (picControl_) picControl_->Unload();
  // The picture decoded ahead is not needed once the viewer has closed.
  vb::FinishPrefetch();
  main_.form.SetEnabled(true);
  EndPictureView();
}

void PictureViewer::PointerLeftPanel() {
  if (picControl_ && picControl_->Loaded()) picControl_->ShowHover(nullptr);
}

void PictureViewer::Close() {
  if (picControl_) picControl_->Unload();
  if (showPic_) showPic_->Unload();
  vb::FinishPrefetch();
}

}  // namespace app
