#include "platform/controls/controls.h"

namespace vb {

void CommandButton::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Notify(Aspect::Text);
}

}  // namespace vb
