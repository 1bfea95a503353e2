#include "platform/controls/control.h"

#include <utility>

namespace vb {

Control::Control(Form& form, std::string name, Control* container)
    : form_(form), name_(std::move(name)), container_(container) {
  form_.Register(this);
}

Control::~Control() {
  form_.Unregister(this);
}

void Control::Move(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left, top_ = top, width_ = width, height_ = height;
  Notify(Aspect::Geometry);
}

void Control::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Notify(Aspect::Visible);
}

bool Control::IsShown() const {
  if (!visible_ || !form_.Visible()) return false;
  return container_ == nullptr || container_->IsShown();
}

bool Control::AcceptsInput() const {
  if (!IsShown() || !form_.Enabled()) return false;
  for (const Control* c = this; c != nullptr; c = c->container_) {
    if (!c->enabled_) return false;
  }
  return true;
}

void Control::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Notify(Aspect::Enabled);
}

void Control::SetBackColor(uint32_t color) {
  if (color == backColor_) return;
  backColor_ = color;
  Notify(Aspect::Style);
}

void Control::SetForeColor(uint32_t color) {
  if (color == foreColor_) return;
  foreColor_ = color;
  Notify(Aspect::Style);
}

void Control::SetFont(const std::string& name, float size, bool bold) {
  if (name == fontName_ && size == fontSize_ && bold == fontBold_) return;
  fontName_ = name, fontSize_ = size, fontBold_ = bold;
  Notify(Aspect::Style);
}

void Control::SetAccessibleName(const std::string& name) {
  if (name == accessibleName_) return;
  accessibleName_ = name;
  Notify(Aspect::Style);
}

void Control::SetToolTipText(const std::string& text) {
  if (text == toolTip_) return;
  toolTip_ = text;
  Notify(Aspect::Style);
}

void Control::ZOrder(int position) {
  form_.Restack(this, position);
}

int Control::StackIndex() const {
  const auto& all = form_.Controls();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i] == this) return static_cast<int>(i);
  }
  return -1;
}

void Control::Refresh() {
  Notify(Aspect::Repaint);
}

void Control::Notify(Aspect aspect) {
  form_.NotifyControl(*this, aspect);
}

void Control::UserMouseMove(int button, int shift, float x, float y) {
  if (AcceptsInput() && MouseMove) MouseMove(button, shift, x, y);
}

void Control::UserMouseDown(int button, int shift, float x, float y) {
  if (AcceptsInput() && MouseDown) MouseDown(button, shift, x, y);
}

void Control::UserMouseUp(int button, int shift, float x, float y) {
  if (AcceptsInput() && MouseUp) MouseUp(button, shift, x, y);
}

void Control::UserClick() {
  if (AcceptsInput()) Fire(Click);
}

void Control::UserDblClick() {
  if (AcceptsInput()) Fire(DblClick);
}

void Control::UserKeyPress(int keyAscii) {
  if (AcceptsInput() && KeyPress) KeyPress(keyAscii);
}

}  // namespace vb
