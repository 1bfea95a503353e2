#include "platform/controls/controls.h"

namespace vb {

void CheckBox::SetValue(int value) {
  if (value < 0 || value > 2 || value == value_) return;
  value_ = value;
  Fire(Click);
  Notify(Aspect::Value);
}

void CheckBox::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Notify(Aspect::Text);
}

void CheckBox::UserMouseDown(int button, int shift, float x, float y) {
  if (!AcceptsInput()) return;
  pressed_ = button == vbLeftButton;
  toggled_ = false;
  Control::UserMouseDown(button, shift, x, y);
}

// The release toggles only over the box, as the classic button does when the pointer has
// left it; a box without a size yet (made in code) counts as hit anywhere.
void CheckBox::UserMouseUp(int button, int shift, float x, float y) {
  if (!AcceptsInput()) return;
  const bool inside = x >= 0 && y >= 0 && (Width() <= 0 || x < static_cast<float>(Width())) &&
                      (Height() <= 0 || y < static_cast<float>(Height()));
  if (pressed_ && button == vbLeftButton && inside) {
    toggled_ = true;
    // A grayed box becomes checked, as an unchecked one does.
    SetValue(value_ == 1 ? 0 : 1);
  }
  pressed_ = false;
  Control::UserMouseUp(button, shift, x, y);
}

void CheckBox::UserClick() {
  if (!AcceptsInput()) return;
  if (toggled_) {
    toggled_ = false;
    return;
  }
  UserMouseDown(vbLeftButton, 0, 0, 0);
  UserMouseUp(vbLeftButton, 0, 0, 0);
  toggled_ = false;
}

}  // namespace vb
