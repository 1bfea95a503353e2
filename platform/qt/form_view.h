// The window of one form: a top-level widget with one child widget per control, mirroring the
// form through its observer and turning input on the form's own surface into its events. It is
// also the window host of the form's handle (region, system move, stays-on-top).
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include <QPoint>
#include <QWidget>

#include "platform/controls/control.h"
#include "platform/qt/control_view.h"
#include "platform/windows/window_functions.h"

namespace vb::qt {

class FormView : public QWidget, public FormObserver, public win::WindowHost {
 public:
  explicit FormView(Form& form);
  ~FormView() override;

  Form& Subject() const { return form_; }
  // False once the form object itself is gone; the view then only waits to be deleted.
  bool Alive() const;
  // The widget that shows `control` (nullptr for a control without one, such as a timer).
  QWidget* WidgetOf(const Control& control) const;

  // The form was unloaded: the window stops mirroring it and is deleted soon.
  void Retire();
  // Does the work kept for the next repaint (list resets) and, when `paint`, paints now.
  void Flush(bool paint);
  // A repaint that the program asked for during a long handler: done now, unless the window
  // was painted so this way less than a frame ago (the event loop paints the rest).
  void FlushRepaints();

  // Opens the window where its form's StartUpPosition says (form_placement.cpp); called before
  // the window is first shown.
  void PlaceAtStartUp();

  void ControlChanged(Control& control, Aspect aspect) override;
  void FormChanged(Form& form, Aspect aspect) override;

  void WindowRegionChanged(bool redraw) override;
  void StartSystemMove() override;
  void ReleaseMouseCapture() override;
  void SetStaysOnTop(bool onTop, bool activate) override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  ControlView* ViewOf(Control& control);
  ControlView* MakeView(Control& control);
  void Restack();
  void ApplyTabOrder();
  void DropGoneControls();
  void RequestFlush();
  void SyncWindow();
  void SyncFlags();
  void SyncState();
  // Drops (form_view_drop.cpp): the window takes them when its form does, also on its controls.
  void SyncDrops();
  void WatchDrops(QWidget* widget);
  bool DragEvent(QEvent* event);

  Form& form_;
  std::intptr_t hwnd_;
  std::map<const Control*, std::unique_ptr<ControlView>> views_;
  std::vector<const Control*> stacked_;
  bool flushScheduled_ = false;
  bool applying_ = false;
  bool dragging_ = false;
  bool retired_ = false;
  bool placePending_ = false;
  std::vector<std::string> dragged_;  // the entries of the drag under way
  std::chrono::steady_clock::time_point lastFlush_{};
  QPoint pressGlobal_;
  QPoint dragOffset_;
};

}  // namespace vb::qt
