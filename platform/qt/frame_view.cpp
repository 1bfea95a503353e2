#include <QPainter>
#include <QStyleOptionFrame>
#include <QWidget>

#include "platform/qt/accessible_controls.h"
#include "platform/qt/control_views.h"

namespace vb::qt {
namespace {

// A frame is a container: its children are placed relative to its top-left corner.
class FrameWidget : public QWidget, public ControlFace {
 public:
  FrameWidget(Frame& frame, QWidget* parent) : QWidget(parent), frame_(frame) {
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
  }
  Control& FaceOf() const override { return frame_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!frame_.BorderStyle()) return;
    QPainter painter(this);
    const QString caption = ToQString(frame_.Caption());
    const QFontMetrics metrics(font());
    const int top = caption.isEmpty() ? 0 : metrics.height() / 2;
    QStyleOptionFrame option;
    option.initFrom(this);
    option.rect = rect().adjusted(0, top, 0, 0);
    option.frameShape = QFrame::Box;
    option.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_FrameGroupBox, &option, &painter, this);
    if (caption.isEmpty()) return;
    const QRect text(8, 0, metrics.horizontalAdvance(caption) + 4, metrics.height());
    painter.fillRect(text, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(text, Qt::AlignCenter | Qt::TextSingleLine, caption);
  }

 private:
  Frame& frame_;
};

class FrameView : public ControlView {
 public:
  FrameView(Frame& frame, QWidget* parent) : ControlView(frame) {
    Adopt(new FrameWidget(frame, parent));
    SyncAll();
  }

  void Sync(Aspect aspect) override {
    ControlView::Sync(aspect);
    if (aspect == Aspect::Text && Widget()) Widget()->update();
  }
};

}  // namespace

std::unique_ptr<ControlView> MakeFrameView(Frame& frame, QWidget* parent) {
  return std::make_unique<FrameView>(frame, parent);
}

}  // namespace vb::qt
