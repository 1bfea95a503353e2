#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QStyle>

#include "platform/qt/control_views.h"

namespace vb::qt {
namespace {

// The drive list is a combo box of the drive table's drives; picking one sets the control's
// drive, whose Change decides what happens (a drive that is not ready is put back).
class DriveListView : public ControlView {
 public:
  DriveListView(DriveListBox& drives, QWidget* parent) : ControlView(drives), drives_(drives) {
    auto* w = new QComboBox(parent);
    QObject::connect(w, &QComboBox::activated, w, [this](int index) { Picked(index); });
    Adopt(w);
    SyncAll();
  }

  bool KeepsNativeMouse() const override { return true; }

  void Sync(Aspect aspect) override {
    auto* w = static_cast<QComboBox*>(Widget());
    if (w == nullptr) return;
    if (aspect == Aspect::Items || aspect == Aspect::Text || aspect == Aspect::Value) {
      Fill(*w);
      return;
    }
    ControlView::Sync(aspect);
  }

 private:
  void Fill(QComboBox& w) {
    const std::vector<std::string> entries = drives_.Entries();
    QStringList texts;
    for (const std::string& e : entries) texts << ToQString(e);
    QStringList shown;
    for (int i = 0; i < w.count(); ++i) shown << w.itemText(i);
    if (shown != texts) {
      const QSignalBlocker block(&w);
      w.clear();
      w.addItems(texts);
    }
    const QString current = ToQString(drives_.Drive()).left(2).toLower();
    int index = -1;
    for (int i = 0; i < texts.size(); ++i)
      if (texts[i].left(2).toLower() == current) index = i;
    const QSignalBlocker block(&w);
    w.setCurrentIndex(index);
  }

  void Picked(int index) {
    const std::vector<std::string> entries = drives_.Entries();
    if (index < 0 || index >= static_cast<int>(entries.size()) || !drives_.AcceptsInput()) return;
    drives_.SetDrive(entries[index]);
    if (Widget()) Fill(*static_cast<QComboBox*>(Widget()));
  }

  DriveListBox& drives_;
};

// The folder list shows the ancestors as open folders and the subfolders as closed ones,
// indented by depth; a click selects an entry (Click), a double-click or Enter opens it.
class DirListView : public ControlView {
 public:
  DirListView(DirListBox& dirs, QWidget* parent) : ControlView(dirs), dirs_(dirs) {
    auto* w = new QListWidget(parent);
    w->setSelectionMode(QAbstractItemView::SingleSelection);
    w->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Adopt(w);
    RouteInput(w->viewport());
    SyncAll();
  }

  bool KeepsNativeMouse() const override { return true; }

  void Sync(Aspect aspect) override {
    auto* w = static_cast<QListWidget*>(Widget());
    if (w == nullptr) return;
    if (aspect == Aspect::Items || aspect == Aspect::Text || aspect == Aspect::Value ||
        aspect == Aspect::Selection) {
      Fill(*w);
      return;
    }
    ControlView::Sync(aspect);
  }

  void Released(QMouseEvent& event, QWidget* part) override {
    const MouseArgs a = Args(event, part, false);
    const int row = RowAt(event, part);
    dirs_.UserMouseUp(a.button, a.shift, a.x, a.y);
    if (event.button() == Qt::LeftButton && row >= 0) dirs_.UserSelect(row);
  }

  void DoubleClicked(QMouseEvent& event, QWidget* part) override {
    const int row = RowAt(event, part);
    if (event.button() == Qt::LeftButton && row >= 0) dirs_.UserOpen(row);
  }

  bool KeyPressed(QKeyEvent& event) override {
    auto* w = static_cast<QListWidget*>(Widget());
    if ((event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) && w->currentRow() >= 0) {
      dirs_.UserOpen(w->currentRow());
      return true;
    }
    return ControlView::KeyPressed(event);
  }

 private:
  int RowAt(QMouseEvent& event, QWidget* part) const {
    auto* w = static_cast<QListWidget*>(Widget());
    const QPoint pos = w->viewport()->mapFrom(part, event.position().toPoint());
    const QModelIndex index = w->indexAt(pos);
    return index.isValid() ? index.row() : -1;
  }

  void Fill(QListWidget& w) {
    const auto& entries = dirs_.Entries();
    bool same = w.count() == static_cast<int>(entries.size());
    for (int i = 0; same && i < w.count(); ++i)
      same = w.item(i)->data(Qt::UserRole).toString() == ToQString(entries[i].path);
    if (!same) {
      const QSignalBlocker block(&w);
      w.clear();
      const QIcon open = w.style()->standardIcon(QStyle::SP_DirOpenIcon);
      const QIcon closed = w.style()->standardIcon(QStyle::SP_DirClosedIcon);
      for (const auto& e : entries) {
        // Indented by depth, as the classic list draws its tree.
        const QString indent(e.depth * 2, QLatin1Char(' '));
        auto* item = new QListWidgetItem(e.open ? open : closed, indent + ToQString(e.label));
        item->setData(Qt::UserRole, ToQString(e.path));
        w.addItem(item);
      }
    }
    const QSignalBlocker block(&w);
    w.setCurrentRow(dirs_.ListIndex());
  }

  DirListBox& dirs_;
};

}  // namespace

std::unique_ptr<ControlView> MakeDriveListView(DriveListBox& drives, QWidget* parent) {
  return std::make_unique<DriveListView>(drives, parent);
}

std::unique_ptr<ControlView> MakeDirListView(DirListBox& dirs, QWidget* parent) {
  return std::make_unique<DirListView>(dirs, parent);
}

}  // namespace vb::qt
