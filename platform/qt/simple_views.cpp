#include <QKeyEvent>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>

#include "platform/qt/control_views.h"

namespace vb::qt {
namespace {

// The button's look follows the press; the click itself is the control's.
class CommandButtonView : public ControlView {
 public:
  CommandButtonView(CommandButton& button, QWidget* parent) : ControlView(button), button_(button) {
    auto* w = new QPushButton(parent);
    // The pointer and the keys reach the control through the view and never make the button
    // emit clicked; only a press through the accessibility interface does. It is queued, so
    // that a screen reader's call returns before a message box opened by the click waits.
    QObject::connect(
        w, &QPushButton::clicked, w,
        [this] {
          if (button_.AcceptsInput()) button_.UserClick();
        },
        Qt::QueuedConnection);
    Adopt(w);
    SyncAll();
  }

  void Sync(Aspect aspect) override {
    auto* w = static_cast<QPushButton*>(Widget());
    if (w == nullptr) return;
    if (aspect == Aspect::Text) {
      w->setText(ToQString(button_.Caption()));
      return;
    }
    ControlView::Sync(aspect);
  }

  void Pressed(QMouseEvent& event, QWidget* part) override {
    if (event.button() == Qt::LeftButton) static_cast<QPushButton*>(Widget())->setDown(true);
    ControlView::Pressed(event, part);
  }

  void Released(QMouseEvent& event, QWidget* part) override {
    if (Widget()) static_cast<QPushButton*>(Widget())->setDown(false);
    ControlView::Released(event, part);
  }

  bool KeyPressed(QKeyEvent& event) override {
    if (event.key() == Qt::Key_Space || event.key() == Qt::Key_Return) {
      button_.UserClick();
      return true;
    }
    return ControlView::KeyPressed(event);
  }

 private:
  CommandButton& button_;
};

class ProgressBarView : public ControlView {
 public:
  ProgressBarView(ProgressBar& bar, QWidget* parent) : ControlView(bar), bar_(bar) {
    auto* w = new QProgressBar(parent);
    w->setTextVisible(false);
    w->setFocusPolicy(Qt::NoFocus);
    Adopt(w);
    SyncAll();
  }

  void Sync(Aspect aspect) override {
    auto* w = static_cast<QProgressBar*>(Widget());
    if (w == nullptr) return;
    if (aspect == Aspect::Value) {
      // Hundredths, so that a pass over many files moves the bar smoothly.
      w->setRange(static_cast<int>(bar_.Min() * 100), static_cast<int>(bar_.Max() * 100));
      w->setValue(static_cast<int>(std::lround(bar_.Value() * 100)));
      return;
    }
    ControlView::Sync(aspect);
  }

 private:
  ProgressBar& bar_;
};

}  // namespace

std::unique_ptr<ControlView> MakeCommandButtonView(CommandButton& button, QWidget* parent) {
  return std::make_unique<CommandButtonView>(button, parent);
}

std::unique_ptr<ControlView> MakeProgressBarView(ProgressBar& bar, QWidget* parent) {
  return std::make_unique<ProgressBarView>(bar, parent);
}

}  // namespace vb::qt
