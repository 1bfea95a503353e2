#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QWidget>

#include "platform/qt/control_views.h"

namespace vb::qt {
namespace {

// Drawn rather than a QCheckBox, so that only the check box itself decides its value: the press
// and the release go to the control, whose release toggles it.
class CheckBoxWidget : public QWidget {
 public:
  CheckBoxWidget(CheckBox& box, QWidget* parent) : QWidget(parent), box_(box) {
    setFocusPolicy(Qt::StrongFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (autoFillBackground()) painter.fillRect(rect(), palette().color(QPalette::Window));
    QStyleOptionButton option;
    option.initFrom(this);
    const int size = style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this);
    option.rect = QRect(0, (height() - size) / 2, size, size);
    option.state |= box_.Value() == 1   ? QStyle::State_On
                    : box_.Value() == 2 ? QStyle::State_NoChange
                                        : QStyle::State_Off;
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);
    if (box_.Caption().empty()) return;
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect text(size + 4, 0, width() - size - 4, height());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     ToQString(box_.Caption()));
  }

 private:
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
    if ((aspect == Aspect::Value || aspect == Aspect::Text) && Widget()) Widget()->update();
  }

 private:
  CheckBox& box_;
};

}  // namespace

std::unique_ptr<ControlView> MakeCheckBoxView(CheckBox& box, QWidget* parent) {
  return std::make_unique<CheckBoxView>(box, parent);
}

}  // namespace vb::qt
