#include "platform/controls/controls.h"
#include "platform/controls/ui_services.h"

namespace vb {

void Image::SetPicture(const Picture& picture) {
  if (picture.Get() == picture_.Get()) return;
  picture_ = picture;
  FitToPicture();
  Notify(Aspect::Picture);
}

void Image::SetStretch(bool stretch) {
  if (stretch == stretch_) return;
  stretch_ = stretch;
  FitToPicture();
  Notify(Aspect::Style);
}

// An empty picture leaves the control its size, as the classic image does.
void Image::FitToPicture() {
  if (!FitsToPicture() || picture_.Empty()) return;
  const int width = picture_.WidthPixels() * Ui().TwipsPerPixelX();
  const int height = picture_.HeightPixels() * Ui().TwipsPerPixelY();
  Move(Left(), Top(), width, height);
}

void PictureBox::Cls() {
  Notify(Aspect::Repaint);
}

}  // namespace vb
