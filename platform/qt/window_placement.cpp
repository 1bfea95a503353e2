#include "platform/qt/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include "platform/controls/start_up_position.h"

namespace vb::qt {

namespace {

PixelRect ToPixelRect(const QRect& r) {
  return {r.x(), r.y(), r.width(), r.height()};
}

// Without moc: eventFilter is a plain virtual function.
class Centring : public QObject {
 public:
  Centring(QWidget& window, const QWidget* over) : QObject(&window), window_(window), over_(over) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &window_) return false;
    if (event->type() == QEvent::Show) {
      window_.move(CentredCorner(window_, over_));
      framed_ = false;
    } else if (event->type() == QEvent::Paint && !framed_) {
      framed_ = true;
      const QPoint corner = CentredCorner(window_, over_);
      if (corner != window_.pos()) window_.move(corner);
    }
    return false;
  }

 private:
  QWidget& window_;
  QPointer<const QWidget> over_;
  bool framed_ = false;
};

}  // namespace

QPoint CentredCorner(const QWidget& window, const QWidget* over) {
  if (over && (!over->isVisible() || over->isMinimized())) over = nullptr;
  QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return window.pos();
  const QRect area = screen->availableGeometry();
  const QRect target = over ? over->frameGeometry() : area;
  const QSize frame = window.frameGeometry().size() - window.geometry().size();
  const PixelRect placed =
      CentredInside(window.width() + frame.width(), window.height() + frame.height(),
                    ToPixelRect(target), ToPixelRect(area));
  return {placed.left, placed.top};
}

void CentreWhenShown(QWidget& window, const QWidget* over) {
  window.installEventFilter(new Centring(window, over));
}

}  // namespace vb::qt
