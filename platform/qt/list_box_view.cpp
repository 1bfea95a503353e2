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

 protected:
  // Qt's own input never changes the selection: the ListBox decides, and the view mirrors it.
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex&,
                                                       const QEvent*) const override {
    return QItemSelectionModel::NoUpdate;
  }
};

QAbstractItemView::SelectionMode SelectionModeOf(const ListBox& list) {
  switch (list.MultiSelect()) {
    case 1:
      return QAbstractItemView::MultiSelection;
    case 2:
      return QAbstractItemView::ExtendedSelection;
    default:
      return QAbstractItemView::SingleSelection;
  }
}

// The list's selection lives in the ListBox alone: the view draws it from the model and turns
// clicks and keys into UserSelect and UserMoveFocus, so a plain click, Ctrl+click, Shift+click,
// Ctrl+arrows and Ctrl+Space mean what the classic list says. The view's selection model is a
// mirror of the ListBox's marks and focus, so that screen readers hear which entries are
// selected.
class ListBoxView : public ControlView {
 public:
  ListBoxView(ListBox& list, QWidget* parent) : ControlView(list), list_(list) {
    auto* w = new ListWidget(parent);
    model_ = new ListBoxModel(list, w);
    w->setModel(model_);
    w->setUniformItemSizes(true);
    w->setSelectionMode(SelectionModeOf(list));
    // The caret is set by the mirror; it must not move the scroll position on its own.
    w->setAutoScroll(false);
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
        // The mirror is rebuilt once per batch of changes, before the next repaint.
        selectionPending_ = true;
        RequestFlush();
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
    if (Widget() == nullptr) return;
    if (resetPending_) {
      resetPending_ = false;
      selectionPending_ = true;
      model_->Reset();
      View()->LayOutNow();
      ShowTopIndex();
    }
    if (selectionPending_) MirrorSelection();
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
    const int shift = ShiftState(event.modifiers());
    int target = -1;
    switch (event.key()) {
      case Qt::Key_Space:
        // Ctrl+Space toggles the focused entry, Shift+Space extends to it, Space selects it.
        if (count > 0) list_.UserSelect(std::clamp(current, 0, count - 1), shift & ~vbAltMask);
        return true;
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
    // Keys move the caret and select; Ctrl alone moves only the focus, Shift extends.
    if ((shift & vbCtrlMask) != 0 && (shift & vbShiftMask) == 0) {
      list_.UserMoveFocus(target);
    } else {
      list_.UserSelect(target, shift & (vbShiftMask | vbCtrlMask));
    }
    View()->scrollTo(model_->index(target));
    return true;
  }

 private:
  // Copies the ListBox's marks into the view's selection model as ranges, and its focus as the
  // current entry.
  void MirrorSelection() {
    selectionPending_ = false;
    ListWidget* view = View();
    if (view->selectionMode() != SelectionModeOf(list_))
      view->setSelectionMode(SelectionModeOf(list_));
    QItemSelection selection;
    const int count = model_->rowCount();
    int start = -1;
    for (int row = 0; row <= count; ++row) {
      const bool selected = row < count && list_.Selected(row);
      if (selected && start < 0) start = row;
      if (selected || start < 0) continue;
      selection.select(model_->index(start), model_->index(row - 1));
      start = -1;
    }
    QItemSelectionModel* marks = view->selectionModel();
    marks->select(selection, QItemSelectionModel::ClearAndSelect);
    const int focus = list_.ListIndex();
    marks->setCurrentIndex(focus >= 0 && focus < count ? model_->index(focus) : QModelIndex(),
                           QItemSelectionModel::NoUpdate);
  }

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
  bool selectionPending_ = false;
  bool scrolling_ = false;
  int shownIndex_ = -1;
};

}  // namespace

std::unique_ptr<ControlView> MakeListBoxView(ListBox& list, QWidget* parent) {
  return std::make_unique<ListBoxView>(list, parent);
}

}  // namespace vb::qt
