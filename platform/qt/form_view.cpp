#include "platform/qt/form_view.h"

#include <algorithm>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include "platform/qt/units.h"
#include "platform/windows/region_store.h"

namespace vb::qt {

FormView::FormView(Form& form) : form_(form), hwnd_(form.hWnd()) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  SyncFlags();
  for (Control* control : form_.Controls()) MakeView(*control);
  Restack();
  ApplyTabOrder();
  SyncWindow();
  WindowRegionChanged(false);
  form_.Attach(this);
  win::RegisterWindowHost(hwnd_, this);
}

FormView::~FormView() {
  Retire();
  // The control views go before Qt deletes their widgets with this one.
  views_.clear();
}

void FormView::Retire() {
  if (retired_) return;
  retired_ = true;
  win::UnregisterWindowHost(hwnd_, this);
  if (FormFromHandle(hwnd_) == &form_) form_.Detach(this);
}

bool FormView::Alive() const {
  return !retired_ && FormFromHandle(hwnd_) == &form_;
}

QWidget* FormView::WidgetOf(const Control& control) const {
  const auto it = views_.find(&control);
  return it == views_.end() || !it->second ? nullptr : it->second->Widget();
}

ControlView* FormView::ViewOf(Control& control) {
  const auto it = views_.find(&control);
  if (it != views_.end()) return it->second.get();
  // A control made after the window was: it gets its widget on its first change.
  ControlView* view = MakeView(control);
  Restack();
  return view;
}

ControlView* FormView::MakeView(Control& control) {
  const auto it = views_.find(&control);
  if (it != views_.end()) return it->second.get();
  QWidget* parent = this;
  if (Control* container = control.Container()) {
    ControlView* holder = MakeView(*container);
    if (holder && holder->Widget()) parent = holder->Widget();
  }
  std::unique_ptr<ControlView> view = MakeControlView(control, parent);
  if (view) {
    if (view->Widget()) WatchDrops(view->Widget());
    view->SetFlushRequest([this] { RequestFlush(); });
    view->SetPressHook([this](QPoint global) { pressGlobal_ = global; });
  }
  return (views_[&control] = std::move(view)).get();
}

// The form's list of controls is the stacking order, backmost first; each widget is raised
// among its siblings in that order.
void FormView::Restack() {
  const std::vector<Control*>& order = form_.Controls();
  if (std::equal(order.begin(), order.end(), stacked_.begin(), stacked_.end())) return;
  for (Control* control : order)
    if (QWidget* w = WidgetOf(*control)) w->raise();
  stacked_.assign(order.begin(), order.end());
}

// Tab moves through the controls that take the focus in the order of their TabIndex.
void FormView::ApplyTabOrder() {
  std::vector<Control*> order(form_.Controls().begin(), form_.Controls().end());
  std::stable_sort(order.begin(), order.end(), [](const Control* a, const Control* b) {
    return a->TabIndex() < b->TabIndex();
  });
  QWidget* previous = nullptr;
  for (Control* control : order) {
    QWidget* w = WidgetOf(*control);
    if (w == nullptr || w->focusPolicy() == Qt::NoFocus) continue;
    if (previous) setTabOrder(previous, w);
    previous = w;
  }
}

void FormView::RequestFlush() {
  if (flushScheduled_) return;
  flushScheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    flushScheduled_ = false;
    if (Alive()) Flush(false);
  });
}

// A control destroyed before its form takes its widget with it, before anything draws it.
void FormView::DropGoneControls() {
  std::vector<const Control*> present(form_.Controls().begin(), form_.Controls().end());
  std::sort(present.begin(), present.end());
  for (auto it = views_.begin(); it != views_.end();) {
    if (std::binary_search(present.begin(), present.end(), it->first)) {
      ++it;
      continue;
    }
    if (it->second && it->second->Widget()) {
      it->second->Widget()->hide();
      it->second->Widget()->deleteLater();
    }
    it = views_.erase(it);
  }
}

bool FormView::event(QEvent* event) {
  if (event->type() == QEvent::UpdateRequest && Alive()) DropGoneControls();
  if (event->type() == QEvent::Paint && placePending_) {
    placePending_ = false;
    QTimer::singleShot(0, this, [this] {
      if (Alive()) PlaceAtStartUp();
    });
  }
  return QWidget::event(event);
}

void FormView::Flush(bool paint) {
  if (!Alive()) return;
  DropGoneControls();
  for (auto& [control, view] : views_)
    if (view) view->FlushPending();
  if (paint && isVisible()) repaint();
}

void FormView::FlushRepaints() {
  // The frame rate of the screen; also what keeps a pass that refreshes after every file from
  // laying its list out again each time.
  constexpr std::chrono::milliseconds kFrame(16);
  const auto now = std::chrono::steady_clock::now();
  if (now - lastFlush_ < kFrame) return;
  lastFlush_ = now;
  Flush(true);
}

void FormView::ControlChanged(Control& control, Aspect aspect) {
  ControlView* view = ViewOf(control);
  if (view == nullptr) return;
  view->Sync(aspect);
  if (aspect == Aspect::Geometry) Restack();
  if (aspect == Aspect::Repaint) FlushRepaints();
}

void FormView::FormChanged(Form& form, Aspect aspect) {
  (void)form;
  if (applying_) return;
  switch (aspect) {
    case Aspect::Visible:
      break;  // the services show and hide the window
    case Aspect::Repaint:
      update();
      break;
    case Aspect::Style:
      SyncFlags();
      SyncWindow();
      break;
    default:
      SyncWindow();
  }
}

void FormView::SyncFlags() {
  // The classic border styles: none, fixed single (no maximise), sizable, fixed dialog (close
  // only), fixed and sizable tool windows.
  const Qt::WindowFlags fixed =
      Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
  Qt::WindowFlags flags = Qt::Window;
  switch (form_.BorderStyle()) {
    case 0:
      flags |= Qt::FramelessWindowHint;
      break;
    case 1:
      flags = fixed | Qt::WindowMinimizeButtonHint;
      break;
    case 3:
      flags = fixed;
      break;
    case 4:
    case 5:
      flags = Qt::Tool;
      break;
    default:
      break;
  }
  const bool topMost = win::GetWindowLongA(hwnd_, win::GWL_EXSTYLE) & win::WS_EX_TOPMOST;
  if (topMost) flags |= Qt::WindowStaysOnTopHint;
  // A window kept on top does not take the focus when it appears.
  if (topMost) setAttribute(Qt::WA_ShowWithoutActivating, true);
  // An owned window is a tool window transient for its owner's window: window managers keep it
  // above the owner even where the owner covers the screen and has the focus.
  QWidget* owner = nullptr;
  if (form_.OwnerHandle() != 0)
    owner = dynamic_cast<FormView*>(win::FindWindowHost(form_.OwnerHandle()));
  if (owner && (flags & Qt::WindowType_Mask) == Qt::Window)
    flags = (flags & ~Qt::WindowType_Mask) | Qt::Tool;
  if (flags == windowFlags() && owner == parentWidget()) return;
  const bool shown = isVisible();
  if (owner != parentWidget()) {
    setParent(owner, flags);
  } else {
    setWindowFlags(flags);
  }
  if (shown) show();
}

void FormView::SyncWindow() {
  applying_ = true;
  SyncDrops();
  setWindowTitle(ToQString(form_.Caption()));
  QPalette p = palette();
  p.setColor(QPalette::Window, ToQColor(form_.BackColor(), QPalette()));
  setPalette(p);
  setAutoFillBackground(true);
  setEnabled(form_.Enabled());
  const QPoint pos(ToPixelsX(form_.Left()), ToPixelsY(form_.Top()));
  const QSize size(ToPixelsX(form_.Width()), ToPixelsY(form_.Height()));
  if (this->pos() != pos) move(pos);
  const int style = form_.BorderStyle();
  if (style == 1 || style == 3 || style == 4) {
    setFixedSize(size);
  } else {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (this->size() != size) resize(size);
  }
  SyncState();
  applying_ = false;
}

void FormView::SyncState() {
  Qt::WindowStates state = Qt::WindowNoState;
  if (form_.WindowState() == 1) state = Qt::WindowMinimized;
  if (form_.WindowState() == 2) state = Qt::WindowMaximized;
  if ((windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) == state) return;
  if (!isVisible()) {
    setWindowState(state);
  } else if (state == Qt::WindowMinimized) {
    showMinimized();
  } else if (state == Qt::WindowMaximized) {
    showMaximized();
  } else {
    showNormal();
  }
}

void FormView::WindowRegionChanged(bool redraw) {
  QRegion region;
  if (win::WindowRegionPixels(hwnd_, &region)) {
    // Where the window system takes no shape from the program (a Wayland compositor, also for
    // XWayland's windows on some) it shows the window as drawn: see-through outside the
    // region. A window can only be made see-through before it is first shown.
    if (!testAttribute(Qt::WA_WState_Created)) setAttribute(Qt::WA_TranslucentBackground, true);
    setMask(region);
  } else {
    clearMask();
  }
  if (redraw) update();
}

void FormView::StartSystemMove() {
  if (QWindow* window = windowHandle(); window && window->startSystemMove()) return;
  // A window system without a move of its own: the view moves the window with the pointer
  // until the button is released.
  dragging_ = true;
  dragOffset_ = pressGlobal_ - pos();
  grabMouse();
}

void FormView::ReleaseMouseCapture() {
  if (QWidget* grabber = QWidget::mouseGrabber();
      grabber && grabber->window() == this && !dragging_)
    grabber->releaseMouse();
}

void FormView::SetStaysOnTop(bool onTop, bool activate) {
  setAttribute(Qt::WA_ShowWithoutActivating, !activate);
  (void)onTop;  // the flag itself is read from the window functions' table
  SyncFlags();
}

void FormView::paintEvent(QPaintEvent* event) {
  // A see-through window gets no background from Qt; inside its region it has its own. Not
  // every platform clips a window's painting to its region.
  if (!testAttribute(Qt::WA_TranslucentBackground)) return;
  const QRegion inside = mask().isEmpty() ? event->region() : event->region() & mask();
  QPainter painter(this);
  for (const QRect& part : inside) painter.fillRect(part, palette().color(QPalette::Window));
}

void FormView::mousePressEvent(QMouseEvent* event) {
  if (!Alive()) return;
  pressGlobal_ = event->globalPosition().toPoint();
  const MouseArgs a = ToMouseArgs(*event, this, this, false);
  form_.UserMouseDown(a.button, a.shift, a.x, a.y);
}

void FormView::mouseReleaseEvent(QMouseEvent* event) {
  if (dragging_) {
    // As after the system's own move, the release ends the move and is not reported.
    dragging_ = false;
    releaseMouse();
    return;
  }
  if (!Alive()) return;
  const MouseArgs a = ToMouseArgs(*event, this, this, false);
  form_.UserMouseUp(a.button, a.shift, a.x, a.y);
}

void FormView::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) {
    move(event->globalPosition().toPoint() - dragOffset_);
    return;
  }
  if (!Alive()) return;
  const MouseArgs a = ToMouseArgs(*event, this, this, true);
  form_.UserMouseMove(a.button, a.shift, a.x, a.y);
}

void FormView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && Alive() && form_.UserCancel()) return;
  const int ascii = KeyAscii(*event);
  if (!Alive() || ascii == 0) {
    QWidget::keyPressEvent(event);
    return;
  }
  form_.UserKeyPress(ascii);
}

void FormView::closeEvent(QCloseEvent* event) {
  // The form decides: QueryUnload may cancel; Unload hides the window through the services.
  event->ignore();
  if (Alive()) form_.UserClose();
}

void FormView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || applying_ || !Alive()) return;
  const int state = isMinimized() ? 1 : isMaximized() ? 2 : 0;
  applying_ = true;
  form_.SetWindowState(state);
  applying_ = false;
}

void FormView::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (applying_ || !Alive() || isMinimized()) return;
  // Only a real move reaches the form, so twips that are no whole pixel stay as they were.
  if (x() == ToPixelsX(form_.Left()) && y() == ToPixelsY(form_.Top())) return;
  applying_ = true;
  form_.Move(x() * TwipsPerPixelX(), y() * TwipsPerPixelY(), form_.Width(), form_.Height());
  applying_ = false;
}

}  // namespace vb::qt
