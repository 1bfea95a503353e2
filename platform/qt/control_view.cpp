#include "platform/qt/control_view.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace vb::qt {

// Hands the input of the widget and its parts to the view. Without moc: eventFilter is a plain
// virtual function.
class ControlView::InputFilter : public QObject {
 public:
  explicit InputFilter(ControlView& view) : view_(view) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* part = qobject_cast<QWidget*>(watched);
    if (part == nullptr) return false;
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        if (view_.pressHook_)
          view_.pressHook_(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        view_.Pressed(*static_cast<QMouseEvent*>(event), part);
        return !view_.KeepsNativeMouse();
      case QEvent::MouseButtonRelease:
        view_.Released(*static_cast<QMouseEvent*>(event), part);
        return !view_.KeepsNativeMouse();
      case QEvent::MouseButtonDblClick:
        view_.DoubleClicked(*static_cast<QMouseEvent*>(event), part);
        return !view_.KeepsNativeMouse();
      case QEvent::MouseMove:
        view_.Moved(*static_cast<QMouseEvent*>(event), part);
        return !view_.KeepsNativeMouse();
      case QEvent::KeyPress: {
        auto& key = *static_cast<QKeyEvent*>(event);
        // Escape belongs to the form's cancel button, whichever control has the focus.
        if (key.key() == Qt::Key_Escape && view_.Subject().Parent().UserCancel()) return true;
        return view_.KeyPressed(key);
      }
      default:
        return false;
    }
  }

 private:
  ControlView& view_;
};

ControlView::ControlView(Control& control)
    : control_(control), filter_(std::make_unique<InputFilter>(*this)) {}

ControlView::~ControlView() {
  // The widget may outlive the view for a moment (Qt deletes children later); it must not
  // report input to a view that is gone.
  if (widget_) {
    widget_->removeEventFilter(filter_.get());
    for (QWidget* child : widget_->findChildren<QWidget*>())
      child->removeEventFilter(filter_.get());
  }
}

void ControlView::Adopt(QWidget* widget) {
  widget_ = widget;
  RouteInput(widget);
}

void ControlView::RouteInput(QWidget* part) {
  part->setMouseTracking(true);
  part->installEventFilter(filter_.get());
}

MouseArgs ControlView::Args(const QMouseEvent& event, QWidget* part, bool held) const {
  return ToMouseArgs(event, part, widget_, held);
}

void ControlView::Pressed(QMouseEvent& event, QWidget* part) {
  const MouseArgs a = Args(event, part, false);
  pressedInside_ = event.button() == Qt::LeftButton;
  control_.UserMouseDown(a.button, a.shift, a.x, a.y);
}

void ControlView::Released(QMouseEvent& event, QWidget* part) {
  const MouseArgs a = Args(event, part, false);
  const bool click = pressedInside_ && event.button() == Qt::LeftButton && widget_ &&
                     widget_->rect().contains(part->mapTo(widget_, event.position().toPoint()));
  pressedInside_ = false;
  // The release may unload the form and with it this view; finish with copies.
  Control& control = control_;
  control.UserMouseUp(a.button, a.shift, a.x, a.y);
  if (click) control.UserClick();
}

void ControlView::Moved(QMouseEvent& event, QWidget* part) {
  const MouseArgs a = Args(event, part, true);
  control_.UserMouseMove(a.button, a.shift, a.x, a.y);
}

void ControlView::DoubleClicked(QMouseEvent& event, QWidget* part) {
  (void)event;
  (void)part;
  pressedInside_ = false;
  control_.UserDblClick();
}

bool ControlView::KeyPressed(QKeyEvent& event) {
  const int ascii = KeyAscii(event);
  if (ascii == 0) return false;
  control_.UserKeyPress(ascii);
  return true;
}

void ControlView::SyncAll() {
  for (Aspect a : {Aspect::Geometry, Aspect::Style, Aspect::Enabled, Aspect::Text, Aspect::Value,
                   Aspect::Items, Aspect::Selection, Aspect::Picture, Aspect::Visible}) {
    Sync(a);
  }
}

void ControlView::Sync(Aspect aspect) {
  if (!widget_) return;
  switch (aspect) {
    case Aspect::Geometry: {
      const int x = ToPixelsX(control_.Left()), y = ToPixelsY(control_.Top());
      const int w = ToPixelsX(control_.Left() + control_.Width()) - x;
      const int h = ToPixelsY(control_.Top() + control_.Height()) - y;
      const QRect r(x, y, std::max(w, 0), std::max(h, 0));
      if (widget_->geometry() != r) widget_->setGeometry(r);
      break;
    }
    case Aspect::Visible:
      if (widget_->isVisibleTo(widget_->parentWidget()) != control_.Visible())
        widget_->setVisible(control_.Visible());
      break;
    case Aspect::Enabled:
      widget_->setEnabled(control_.Enabled());
      break;
    case Aspect::Style:
      SyncStyle();
      break;
    case Aspect::Repaint:
      widget_->update();
      break;
    default:
      break;
  }
}

void ControlView::SyncStyle() {
  QPalette p = widget_->palette();
  const QColor back = ToQColor(control_.BackColor(), QPalette());
  const QColor fore = ToQColor(control_.ForeColor(), QPalette());
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
      p.setColor(group, role, back);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      p.setColor(group, role, fore);
  }
  widget_->setPalette(p);
  widget_->setFont(ToQFont(control_.FontName(), control_.FontSize(), control_.FontBold()));
  widget_->setToolTip(PlainToolTip(control_.ToolTipText()));
  if (!control_.AccessibleName().empty())
    widget_->setAccessibleName(ToQString(control_.AccessibleName()));
  widget_->update();
}

}  // namespace vb::qt
