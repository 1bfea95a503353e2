#include "platform/qt/accessible_controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/controls/controls.h"
#include "platform/qt/form_view.h"
#include "platform/qt/units.h"

namespace vb::qt {

namespace {

// The control behind a widget of ours, while it and its form are alive; a widget waiting to be
// deleted stands for nothing.
Control* LiveControl(QWidget* widget) {
  auto* face = dynamic_cast<ControlFace*>(widget);
  auto* view = widget ? dynamic_cast<FormView*>(widget->window()) : nullptr;
  if (face == nullptr || view == nullptr || !view->Alive()) return nullptr;
  Control& control = face->FaceOf();
  return view->WidgetOf(control) == widget ? &control : nullptr;
}

QString CaptionOf(const Control& control) {
  if (!control.AccessibleName().empty()) return ToQString(control.AccessibleName());
  QString caption;
  if (auto* box = dynamic_cast<const CheckBox*>(&control)) caption = ToQString(box->Caption());
  if (auto* frame = dynamic_cast<const Frame*>(&control)) caption = ToQString(frame->Caption());
  if (caption.isEmpty()) caption = ToQString(control.ToolTipText());
  // A caption laid out with runs of blanks (a box that shows it on two lines) reads as words.
  return caption.simplified();
}

// An image that takes a click is a push button; any other image is a picture.
bool IsButton(const Control& control) {
  auto* image = dynamic_cast<const Image*>(&control);
  return image && image->Click;
}

// QAccessibleWidget is its own action interface too.
class AccessibleControl : public QAccessibleWidget {
 public:
  AccessibleControl(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

  QString text(QAccessible::Text t) const override {
    const Control* control = LiveControl(widget());
    if (control == nullptr) return {};
    if (t == QAccessible::Name) return CaptionOf(*control);
    if (t == QAccessible::Description && !control->AccessibleName().empty())
      return ToQString(control->ToolTipText());
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    auto* box = dynamic_cast<CheckBox*>(LiveControl(widget()));
    if (box == nullptr) return s;
    s.checkable = true;
    s.checked = box->Value() == 1;
    s.checkStateMixed = box->Value() == 2;
    return s;
  }

  QStringList actionNames() const override {
    if (role() == QAccessible::CheckBox) return {toggleAction(), pressAction()};
    if (role() == QAccessible::PushButton) return {pressAction()};
    return {};
  }

  // The action a click would take: the control's own click, where it takes input then. It runs
  // from the event loop, as a click does: the reader's call returns at once, also when the click
  // opens a message box and waits for its answer.
  void doAction(const QString& name) override {
    if (!actionNames().contains(name)) return;
    QTimer::singleShot(0, widget(), [target = QPointer<QWidget>(widget())] {
      Control* control = LiveControl(target);
      if (control && control->AcceptsInput()) control->UserClick();
    });
  }

  QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

QAccessibleInterface* Make(const QString& key, QObject* object) {
  if (key != QLatin1String("QWidget")) return nullptr;
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return nullptr;
  if (dynamic_cast<FormView*>(widget)) return new QAccessibleWidget(widget, QAccessible::Window);
  // Asked for while the view is still making the widget (a name set on it is announced), so
  // the control is read through the face alone here.
  auto* face = dynamic_cast<ControlFace*>(widget);
  if (face == nullptr) return nullptr;
  const Control& control = face->FaceOf();
  QAccessible::Role role = QAccessible::Graphic;
  if (dynamic_cast<const CheckBox*>(&control)) role = QAccessible::CheckBox;
  if (dynamic_cast<const Frame*>(&control)) role = QAccessible::Grouping;
  if (IsButton(control)) role = QAccessible::PushButton;
  return new AccessibleControl(widget, role);
}

}  // namespace

void InstallAccessibleControls() {
  QAccessible::removeFactory(Make);
  QAccessible::installFactory(Make);
}

void TellScreenReaderChecked(QWidget& widget) {
  if (!QAccessible::isActive()) return;
  QAccessible::State changed;
  changed.checked = true;
  QAccessibleStateChangeEvent event(&widget, changed);
  QAccessible::updateAccessibility(&event);
}

void TellScreenReaderNamed(QWidget& widget) {
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(&widget, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
}

}  // namespace vb::qt
