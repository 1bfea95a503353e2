// The Qt mirror of one control: a widget that shows the control and turns the user's input into
// the control's events. Kinds of control derive from it; the form view owns them.
#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "platform/controls/control.h"
#include "platform/qt/units.h"

class QMouseEvent;
class QKeyEvent;

namespace vb::qt {

class ControlView {
 public:
  explicit ControlView(Control& control);
  virtual ~ControlView();
  ControlView(const ControlView&) = delete;
  ControlView& operator=(const ControlView&) = delete;

  Control& Subject() const { return control_; }
  QWidget* Widget() const { return widget_; }

  // Mirrors one aspect of the control; Sync of every aspect mirrors all of it.
  virtual void Sync(Aspect aspect);
  void SyncAll();
  // Work that a view keeps for its next repaint (a list's reset), done before painting.
  virtual void FlushPending() {}
  // How the view asks its form view for a FlushPending before the next repaint.
  void SetFlushRequest(std::function<void()> request) { flushRequest_ = std::move(request); }
  // Hears of every press on the widget, in screen coordinates, before the control does (the
  // form view starts a move of its window from there).
  void SetPressHook(std::function<void(QPoint)> hook) { pressHook_ = std::move(hook); }

  // Input on the widget or one of its parts, in that part's pixels.
  virtual void Pressed(QMouseEvent& event, QWidget* part);
  virtual void Released(QMouseEvent& event, QWidget* part);
  virtual void Moved(QMouseEvent& event, QWidget* part);
  virtual void DoubleClicked(QMouseEvent& event, QWidget* part);
  // Returns true when the key was used up.
  virtual bool KeyPressed(QKeyEvent& event);

 protected:
  // Takes the widget (parented by the caller) and routes its input, and that of `parts`, here.
  void Adopt(QWidget* widget);
  void RouteInput(QWidget* part);
  // Whether the widget's own handling of the mouse is kept (a text box's caret) or replaced.
  virtual bool KeepsNativeMouse() const { return false; }
  virtual void SyncStyle();
  MouseArgs Args(const QMouseEvent& event, QWidget* part, bool held) const;
  void RequestFlush() {
    if (flushRequest_) flushRequest_();
  }

 private:
  class InputFilter;
  Control& control_;
  QPointer<QWidget> widget_;
  std::unique_ptr<InputFilter> filter_;
  std::function<void()> flushRequest_;
  std::function<void(QPoint)> pressHook_;
  bool pressedInside_ = false;
};

// Makes the view of a control of any kind under `parent` (nullptr for a control without a
// widget, such as a timer).
std::unique_ptr<ControlView> MakeControlView(Control& control, QWidget* parent);

}  // namespace vb::qt
