#include <algorithm>
#include <utility>

#include "platform/controls/control.h"
#include "platform/controls/controls.h"
#include "platform/controls/form_handles.h"
#include "platform/controls/ui_services.h"

namespace vb {

namespace {

void Run(const Handler& handler) {
  if (handler) handler();
}

}  // namespace

Form::Form(std::string name) : name_(std::move(name)), hwnd_(detail::RegisterFormHandle(this)) {}

Form::~Form() {
  detail::UnregisterFormHandle(hwnd_);
}

void Form::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  NotifyForm(Aspect::Text);
}

void Form::Move(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left, top_ = top, width_ = width, height_ = height;
  NotifyForm(Aspect::Geometry);
}

void Form::SetBackColor(uint32_t color) {
  if (color == backColor_) return;
  backColor_ = color;
  NotifyForm(Aspect::Style);
}

void Form::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  NotifyForm(Aspect::Enabled);
}

void Form::SetWindowState(int state) {
  if (state < 0 || state > 2 || state == windowState_) return;
  windowState_ = state;
  NotifyForm(Aspect::Geometry);
}

void Form::LoadForm() {
  if (loaded_) return;
  loaded_ = true;
  const std::vector<Control*> controls = controls_;
  for (Control* c : controls) c->FormLoadChanged();
  Run(Load);
}

void Form::Show() {
  LoadForm();
  // The Load handler may have unloaded the form again.
  if (!loaded_) return;
  const bool wasVisible = visible_;
  if (!wasVisible) {
    visible_ = true;
    NotifyForm(Aspect::Visible);
  }
  Ui().FormShown(*this);
  if (!wasVisible) Run(Activate);
}

void Form::Hide() {
  LoadForm();
  if (!visible_) return;
  visible_ = false;
  NotifyForm(Aspect::Visible);
  Ui().FormHidden(*this);
}

void Form::Unload() {
  if (!loaded_ || unloading_) return;
  unloading_ = true;
  Run(Unload_);
  if (visible_) {
    visible_ = false;
    NotifyForm(Aspect::Visible);
    Ui().FormHidden(*this);
  }
  loaded_ = false;
  const std::vector<Control*> controls = controls_;
  for (Control* c : controls) c->FormLoadChanged();
  unloading_ = false;
  Ui().FormUnloaded(*this);
}

void Form::Refresh() {
  NotifyForm(Aspect::Repaint);
  Ui().FlushRepaints();
}

Control* Form::FindControl(const std::string& name) const {
  for (Control* c : controls_) {
    if (c->Name() == name) return c;
  }
  return nullptr;
}

void Form::Attach(FormObserver* observer) {
  if (observer == nullptr) return;
  if (std::find(observers_.begin(), observers_.end(), observer) != observers_.end()) return;
  observers_.push_back(observer);
}

void Form::Detach(FormObserver* observer) {
  std::erase(observers_, observer);
}

void Form::UserMouseMove(int button, int shift, float x, float y) {
  if (enabled_ && MouseMove) MouseMove(button, shift, x, y);
}

void Form::UserMouseDown(int button, int shift, float x, float y) {
  if (enabled_ && MouseDown) MouseDown(button, shift, x, y);
}

void Form::UserMouseUp(int button, int shift, float x, float y) {
  if (enabled_ && MouseUp) MouseUp(button, shift, x, y);
}

void Form::UserKeyPress(int keyAscii) {
  if (enabled_ && KeyPress) KeyPress(keyAscii);
}

bool Form::UserCancel() {
  if (!loaded_ || !enabled_) return false;
  for (Control* control : controls_) {
    auto* button = dynamic_cast<CommandButton*>(control);
    if (button == nullptr || !button->Cancel() || !button->AcceptsInput()) continue;
    button->UserClick();
    return true;
  }
  return false;
}

void Form::UserClose() {
  if (!loaded_) return;
  int cancel = 0;
  if (QueryUnload) QueryUnload(cancel);
  if (cancel != 0) return;
  Unload();
}

void Form::Register(Control* control) {
  controls_.push_back(control);
}

void Form::Unregister(Control* control) {
  std::erase(controls_, control);
}

void Form::NotifyControl(Control& control, Aspect aspect) {
  if (observers_.empty()) return;
  // An observer may detach itself (or another) while it is told.
  const std::vector<FormObserver*> observers = observers_;
  for (FormObserver* o : observers) {
    if (std::find(observers_.begin(), observers_.end(), o) != observers_.end()) {
      o->ControlChanged(control, aspect);
    }
  }
}

void Form::NotifyForm(Aspect aspect) {
  if (observers_.empty()) return;
  const std::vector<FormObserver*> observers = observers_;
  for (FormObserver* o : observers) {
    if (std::find(observers_.begin(), observers_.end(), o) != observers_.end()) {
      o->FormChanged(*this, aspect);
    }
  }
}

void Form::Restack(Control* control, int position) {
  if (position != 0 && position != 1) return;
  const auto it = std::find(controls_.begin(), controls_.end(), control);
  if (it == controls_.end()) return;
  if (position == 0) {
    if (it + 1 == controls_.end()) return;
    std::rotate(it, it + 1, controls_.end());
  } else {
    if (it == controls_.begin()) return;
    std::rotate(controls_.begin(), it, it + 1);
  }
  NotifyControl(*control, Aspect::Geometry);
}

}  // namespace vb
