#include "platform/controls/controls.h"

namespace vb {

void Frame::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Notify(Aspect::Text);
}

void Frame::SetBorderStyle(bool border) {
  if (border == border_) return;
  border_ = border;
  Notify(Aspect::Style);
}

}  // namespace vb
