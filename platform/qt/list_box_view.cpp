#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QScrollBar>

#include "platform/qt/control_views.h"
#include "platform/qt/list_box_model.h"

namespace vb::qt {
namespace {

// A list view that can lay its items out at once: a repaint asked for in the middle of a long
// handler must show the new entries without waiting for the event loop.
class ListWidget : public QListView {
 public:
  using QListView::QListView;
  void LayOutNow() { executeDelayedItemsLayout(); }
};

// The list's selection lives in the ListBox alone: the view draws it from the model and turns
// clicks and arrow keys into UserSelect, so a plain click, Ctrl+click and Shift+click mean what
// the classic list says.
class ListBoxView : public ControlView {
 public:
  ListBoxView(ListBox& list, QWidget* parent) : ControlView(list), list_(list) {
    auto* w = new ListWidget(parent);
    model_ = new ListBoxModel(list, w);
    w->setModel(model_);
    w->setUniformItemSizes(true);
    w->setSelectionMode(QAbstractItemView::NoSelection);
    w->setEditTriggers(QAbstractItemView::NoEditTriggers);
    w->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    w->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    w->setTextElideMode(Qt::ElideNone);
    QObject::connect(w->verticalScrollBar(), &QScrollBar::valueChanged, w, [this](int value) {
      if (!scrolling_) list_.SetTopIndex(value);
    });
    Adopt(w);
    RouteInput(w->viewport());
    SyncAll();
  }

  ListWidget* View() const { return static_cast<ListWidget*>(Widget()); }

  void Sync(Aspect aspect) override {
    if (Widget() == nullptr) return;
    switch (aspect) {
      case Aspect::Items:
        // The list is read when the view repaints, once for the whole batch of changes.
        resetPending_ = true;
        RequestFlush();
        break;
      case Aspect::Selection:
        if (resetPending_) break;
        model_->SelectionChanged();
        ShowListIndex();
        break;
      case Aspect::Value:
        if (resetPending_) break;
        ShowTopIndex();
        break;
      default:
        ControlView::Sync(aspect);
    }
  }

  void FlushPending() override {
    if (!resetPending_ || Widget() == nullptr) return;
    resetPending_ = false;
    model_->Reset();
    View()->LayOutNow();
    ShowTopIndex();
  }

  void Pressed(QMouseEvent& event, QWidget* part) override {
    FlushPending();
    const MouseArgs a = Args(event, part, false);
    list_.UserMouseDown(a.button, a.shift, a.x, a.y);
    if (event.button() != Qt::LeftButton) return;
    const QModelIndex index =
        View()->indexAt(View()->viewport()->mapFrom(part, event.position().toPoint()));
    if (index.isValid()) list_.UserSelect(index.row(), ShiftState(event.modifiers()));
  }

  void Released(QMouseEvent& event, QWidget* part) override {
    // Click ran with the selection, on the press.
    const MouseArgs a = Args(event, part, false);
    list_.UserMouseUp(a.button, a.shift, a.x, a.y);
  }

  bool KeyPressed(QKeyEvent& event) override {
    FlushPending();
    const int count = list_.ListCount();
    const int page =
        std::max(1, View()->viewport()->height() / std::max(1, View()->sizeHintForRow(0)));
    const int current = list_.ListIndex();
    int target = -1;
    switch (event.key()) {
      case Qt::Key_Up:
        target = current - 1;
        break;
      case Qt::Key_Down:
        target = current + 1;
        break;
      case Qt::Key_PageUp:
        target = current - page;
        break;
      case Qt::Key_PageDown:
        target = current + page;
        break;
      case Qt::Key_Home:
        target = 0;
        break;
      case Qt::Key_End:
        target = count - 1;
        break;
      default:
        return ControlView::KeyPressed(event);
    }
    if (count == 0) return true;
    target = std::clamp(target, 0, count - 1);
    // Keys move the caret; Ctrl keeps the other marks of an extended selection.
    list_.UserSelect(target, ShiftState(event.modifiers()) & vbShiftMask);
    View()->scrollTo(model_->index(target));
    return true;
  }

 private:
  // An entry chosen in code is scrolled into view, as the classic list does.
  void ShowListIndex() {
    const int index = list_.ListIndex();
    if (index == shownIndex_) return;
    shownIndex_ = index;
    if (index >= 0 && index < model_->rowCount()) View()->scrollTo(model_->index(index));
  }

  void ShowTopIndex() {
    QScrollBar* bar = View()->verticalScrollBar();
    if (bar->value() == list_.TopIndex()) return;
    scrolling_ = true;
    bar->setValue(list_.TopIndex());
    scrolling_ = false;
  }

  ListBox& list_;
  ListBoxModel* model_ = nullptr;
  bool resetPending_ = false;
  bool scrolling_ = false;
  int shownIndex_ = -1;
};

}  // namespace

std::unique_ptr<ControlView> MakeListBoxView(ListBox& list, QWidget* parent) {
  return std::make_unique<ListBoxView>(list, parent);
}

}  // namespace vb::qt
