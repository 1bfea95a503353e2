#include <algorithm>

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QWidget>

#include "platform/qt/accessible_controls.h"
#include "platform/qt/control_views.h"

namespace vb::qt {
namespace {

// Drawn rather than a QCheckBox, so that only the check box itself decides its value: the press
// and the release go to the control, whose release toggles it.
class CheckBoxWidget : public QWidget, public ControlFace {
 public:
  CheckBoxWidget(CheckBox& box, QWidget* parent) : QWidget(parent), box_(box) {
    setFocusPolicy(Qt::StrongFocus);
  }
  Control& FaceOf() const override { return box_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // A disabled box keeps its own ground; only its caption greys.
    if (autoFillBackground())
      painter.fillRect(rect(), palette().color(QPalette::Active, QPalette::Window));
    QStyleOptionButton option;
    option.initFrom(this);
    const int size = style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this);
    option.rect = QRect(0, (height() - size) / 2, size, size);
    option.state |= box_.Value() == 1   ? QStyle::State_On
                    : box_.Value() == 2 ? QStyle::State_NoChange
                                        : QStyle::State_Off;
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);
    if (box_.Caption().empty() || width() <= size + 4) return;
    painter.setPen(palette().color(QPalette::WindowText));
    const QString caption = ToQString(box_.Caption());
    const QRect text = CaptionRect(caption, QRect(size + 4, 0, width() - size - 4, height()));
    painter.setClipRect(text);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, caption);
  }

 private:
  // A caption too long for one line wraps at its blanks onto further lines, as the classic
  // box does; the lines are centred beside the check mark. Only whole lines are shown: when
  // the box is too low for all of them, the first ones that fit.
  QRect CaptionRect(const QString& caption, const QRect& room) const {
    const QFontMetrics metrics(font());
    const int line = std::max(metrics.lineSpacing(), 1);
    int needed = metrics.boundingRect(room, Qt::AlignLeft | Qt::TextWordWrap, caption).height();
    if (needed > room.height()) needed = std::max(room.height() / line, 1) * line;
    return QRect(room.left(), (room.height() - needed) / 2, room.width(), needed);
  }

  CheckBox& box_;
};

class CheckBoxView : public ControlView {
 public:
  CheckBoxView(CheckBox& box, QWidget* parent) : ControlView(box), box_(box) {
    auto* w = new CheckBoxWidget(box, parent);
    w->setAutoFillBackground(true);
    Adopt(w);
    SyncAll();
  }

  bool KeyPressed(QKeyEvent& event) override {
    // The space bar clicks a focused box, as a press and release of the mouse would.
    if (KeyAscii(event) == ' ') {
      box_.UserClick();
      return true;
    }
    return ControlView::KeyPressed(event);
  }

  void Sync(Aspect aspect) override {
    ControlView::Sync(aspect);
    if ((aspect != Aspect::Value && aspect != Aspect::Text) || !Widget()) return;
    Widget()->update();
    if (aspect == Aspect::Value) TellScreenReaderChecked(*Widget());
    if (aspect == Aspect::Text) TellScreenReaderNamed(*Widget());
  }

 private:
  CheckBox& box_;
};

}  // namespace

std::unique_ptr<ControlView> MakeCheckBoxView(CheckBox& box, QWidget* parent) {
  return std::make_unique<CheckBoxView>(box, parent);
}

}  // namespace vb::qt
