#include "platform/qt/qt_ui_services.h"

#include <cmath>

#include <QApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include "platform/controls/completion.h"
#include "platform/qt/units.h"
#include "platform/qt/window_placement.h"

namespace vb::qt {
namespace {

QMessageBox::Icon IconOf(int style) {
  switch (style & 0x70) {
    case 16:
      return QMessageBox::Critical;
    case 32:
      return QMessageBox::Question;
    case 48:
      return QMessageBox::Warning;
    case 64:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

// The classic button sets and their answers (vbOK 1 ... vbNo 7).
struct Answer {
  QMessageBox::StandardButton button;
  int code;
};

std::vector<Answer> ButtonsOf(int style) {
  switch (style & 7) {
    case 1:
      return {{QMessageBox::Ok, 1}, {QMessageBox::Cancel, 2}};
    case 2:
      return {{QMessageBox::Abort, 3}, {QMessageBox::Retry, 4}, {QMessageBox::Ignore, 5}};
    case 3:
      return {{QMessageBox::Yes, 6}, {QMessageBox::No, 7}, {QMessageBox::Cancel, 2}};
    case 4:
      return {{QMessageBox::Yes, 6}, {QMessageBox::No, 7}};
    case 5:
      return {{QMessageBox::Retry, 4}, {QMessageBox::Cancel, 2}};
    default:
      return {{QMessageBox::Ok, 1}};
  }
}

// The box's icon is a picture that a screen reader names by what it says.
void NameTheIcon(QMessageBox& box, int style) {
  auto* icon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
  if (icon == nullptr) return;
  switch (style & 0x70) {
    case 16:
      icon->setAccessibleName(QStringLiteral("Error"));
      break;
    case 32:
      icon->setAccessibleName(QStringLiteral("Question"));
      break;
    case 48:
      icon->setAccessibleName(QStringLiteral("Warning"));
      break;
    case 64:
      icon->setAccessibleName(QStringLiteral("Information"));
      break;
    default:
      break;
  }
}

// A window manager draws the title between the window's icon and its three buttons, in a bold
// face; a box only as wide as a short text ("Files Renamed!") showed "Cor... fo!" there.
constexpr int kFrameButtonsWidth = 4 * 24;

void WidenForTitle(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  QFont bold = box.font();
  bold.setBold(true);
  const int needed = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + kFrameButtonsWidth;
  grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                grid->rowCount(), 0, 1, grid->columnCount());
}

QScreen* Primary() {
  return QGuiApplication::primaryScreen();
}

}  // namespace

// A form object that is gone takes its window with it: nothing may draw or report input
// through controls that no longer exist.
class QtUiServices::DeadFormGuard : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Paint:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseMove:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::Close:
      case QEvent::Wheel:
        break;
      default:
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr) return false;
    auto* view = dynamic_cast<FormView*>(widget->window());
    if (view == nullptr || view->Alive()) return false;
    view->hide();
    view->deleteLater();
    return true;
  }
};

QtUiServices::QtUiServices() : guard_(std::make_unique<DeadFormGuard>()) {
  if (qApp) qApp->installEventFilter(guard_.get());
}

QtUiServices::~QtUiServices() {
  if (qApp) qApp->removeEventFilter(guard_.get());
  for (auto& [ticket, timer] : timers_) delete timer.data();
  for (auto& [hwnd, view] : views_) delete view.data();
}

int QtUiServices::MessageBox(const std::string& prompt, int style, const std::string& title) {
  QMessageBox box(QApplication::activeWindow());
  box.setIcon(IconOf(style));
  NameTheIcon(box, style);
  box.setWindowTitle(title.empty() ? QApplication::applicationName() : ToQString(title));
  box.setTextFormat(Qt::PlainText);
  box.setText(ToQString(prompt));
  const std::vector<Answer> answers = ButtonsOf(style);
  QMessageBox::StandardButtons buttons;
  for (const Answer& a : answers) buttons |= a.button;
  box.setStandardButtons(buttons);
  WidenForTitle(box);
  CentreWhenShown(box, box.parentWidget());
  const int pressed = box.exec();
  for (const Answer& a : answers)
    if (a.button == pressed) return a.code;
  // Closed without a button: the box's escape answer.
  return answers.size() == 1 ? answers.front().code : answers.back().code;
}

void QtUiServices::Beep() {
  QApplication::beep();
}

int QtUiServices::ScreenWidthTwips() {
  QScreen* screen = Primary();
  return screen ? screen->size().width() * TwipsPerPixelX() : 0;
}

int QtUiServices::ScreenHeightTwips() {
  QScreen* screen = Primary();
  return screen ? screen->size().height() * TwipsPerPixelY() : 0;
}

int QtUiServices::TwipsPerPixelX() {
  QScreen* screen = Primary();
  return TwipsPerPixelForDpi(screen ? screen->logicalDotsPerInchX() : 96);
}

int QtUiServices::TwipsPerPixelY() {
  QScreen* screen = Primary();
  return TwipsPerPixelForDpi(screen ? screen->logicalDotsPerInchY() : 96);
}

int QtUiServices::StartTimer(int intervalMs, std::function<void()> tick) {
  auto* timer = new QTimer();
  timer->setInterval(std::max(intervalMs, 1));
  QObject::connect(timer, &QTimer::timeout, timer, [tick = std::move(tick)] { tick(); });
  const int ticket = nextTicket_++;
  timers_[ticket] = timer;
  timer->start();
  return ticket;
}

void QtUiServices::StopTimer(int ticket) {
  const auto it = timers_.find(ticket);
  if (it == timers_.end()) return;
  // The tick that stops its own timer is still running inside it: delete it later.
  if (QTimer* timer = it->second) {
    timer->stop();
    timer->deleteLater();
  }
  timers_.erase(it);
}

void QtUiServices::DoEvents() {
  QCoreApplication::processEvents();
}

void QtUiServices::FlushRepaints() {
  DropDeadViews();
  for (auto& [hwnd, view] : views_)
    if (view) view->FlushRepaints();
}

void QtUiServices::WaitFor(Completion& work) {
  QEventLoop loop;
  // The finishing thread only posts the quit; a post to a loop that is gone is dropped.
  work.SetWaker(
      [&loop] { QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection); });
  // A quit of the application ends every loop, this one too; the caller then finds the work
  // unfinished and abandons it.
  if (!work.Finished()) loop.exec();
  work.SetWaker({});
}

void QtUiServices::FormShown(Form& form) {
  DropDeadViews();
  QPointer<FormView>& view = views_[form.hWnd()];
  const bool existed = view;
  if (!existed) {
    view = new FormView(form);
    view->PlaceAtStartUp();
  }
  if (form.WindowState() == 1) {
    view->showMinimized();
  } else if (form.WindowState() == 2) {
    view->showMaximized();
  } else {
    view->show();
  }
  // Showing a form that has a window already brings that window to the front, and the windows
  // it owns stay in front of it, with or without a window manager to keep them there.
  if (!existed) return;
  view->raise();
  if (!view->testAttribute(Qt::WA_ShowWithoutActivating)) view->activateWindow();
  for (auto& [hwnd, owned] : views_)
    if (owned && owned->Alive() && owned->Subject().OwnerHandle() == form.hWnd()) owned->raise();
}

void QtUiServices::FormHidden(Form& form) {
  const auto it = views_.find(form.hWnd());
  if (it != views_.end() && it->second) it->second->hide();
}

void QtUiServices::FormUnloaded(Form& form) {
  const auto it = views_.find(form.hWnd());
  if (it != views_.end()) {
    // The unload may come from inside the window's own event (its close button).
    if (FormView* view = it->second) {
      view->Retire();
      view->hide();
      view->deleteLater();
    }
    views_.erase(it);
  }
  win::ForgetWindow(form.hWnd());
  if (!quitWhenAllUnloaded_ || !views_.empty()) return;
  // A handler may unload one window and then show the next; only a program that still has no
  // window when the handler is done ends.
  QTimer::singleShot(0, guard_.get(), [this] {
    DropDeadViews();
    if (views_.empty()) QCoreApplication::quit();
  });
}

FormView* QtUiServices::ViewOf(const Form& form) const {
  const auto it = views_.find(form.hWnd());
  return it == views_.end() ? nullptr : it->second.data();
}

void QtUiServices::DropDeadViews() {
  for (auto it = views_.begin(); it != views_.end();) {
    FormView* view = it->second;
    if (view && view->Alive()) {
      ++it;
      continue;
    }
    if (view) {
      view->hide();
      view->deleteLater();
    }
    it = views_.erase(it);
  }
}

}  // namespace vb::qt
