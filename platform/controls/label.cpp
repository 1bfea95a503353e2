#include "platform/controls/controls.h"

namespace vb {

void Label::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Notify(Aspect::Text);
}

void Label::SetAlignment(int alignment) {
  if (alignment == alignment_ || alignment < 0 || alignment > 2) return;
  alignment_ = alignment;
  Notify(Aspect::Style);
}

void Label::SetTransparent(bool transparent) {
  if (transparent == transparent_) return;
  transparent_ = transparent;
  Notify(Aspect::Style);
}

void Label::SetWordWrap(bool wrap) {
  if (wrap == wordWrap_) return;
  wordWrap_ = wrap;
  Notify(Aspect::Style);
}

}  // namespace vb
