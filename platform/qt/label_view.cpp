#include <QLabel>

#include "platform/qt/control_views.h"

namespace vb::qt {
namespace {

// A label is windowless in the classic toolkit: a transparent one lets the pictures beneath it
// show through, and it never takes the focus.
class LabelView : public ControlView {
 public:
  LabelView(Label& label, QWidget* parent) : ControlView(label), label_(label) {
    auto* w = new QLabel(parent);
    w->setTextFormat(Qt::PlainText);
    w->setFocusPolicy(Qt::NoFocus);
    w->setContentsMargins(0, 0, 0, 0);
    w->setIndent(0);
    Adopt(w);
    SyncAll();
  }

  void Sync(Aspect aspect) override {
    auto* w = static_cast<QLabel*>(Widget());
    if (w == nullptr) return;
    if (aspect == Aspect::Text) {
      const QString text = ToQString(label_.Caption());
      if (w->text() != text) w->setText(text);
      return;
    }
    ControlView::Sync(aspect);
    if (aspect != Aspect::Style) return;
    const Qt::Alignment horizontal = label_.Alignment() == 1   ? Qt::AlignRight
                                     : label_.Alignment() == 2 ? Qt::AlignHCenter
                                                               : Qt::AlignLeft;
    w->setAlignment(horizontal | Qt::AlignTop);
    w->setWordWrap(label_.WordWrap());
    w->setAutoFillBackground(!label_.Transparent());
  }

 private:
  Label& label_;
};

}  // namespace

std::unique_ptr<ControlView> MakeLabelView(Label& label, QWidget* parent) {
  return std::make_unique<LabelView>(label, parent);
}

}  // namespace vb::qt
