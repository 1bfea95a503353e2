#include "platform/qt/list_box_model.h"

#include <QApplication>
#include <QPalette>

#include "platform/qt/units.h"

namespace vb::qt {

ListBoxModel::ListBoxModel(const ListBox& list, QObject* parent)
    : QAbstractListModel(parent), list_(list), count_(list.ListCount()) {}

void ListBoxModel::Reset() {
  beginResetModel();
  count_ = list_.ListCount();
  endResetModel();
}

void ListBoxModel::SelectionChanged() {
  if (count_ == 0) return;
  emit dataChanged(index(0), index(count_ - 1), {Qt::BackgroundRole, Qt::ForegroundRole});
}

int ListBoxModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : count_;
}

QVariant ListBoxModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count_) return {};
  const int row = index.row();
  switch (role) {
    case Qt::DisplayRole:
      return ToQString(list_.List(row));
    case Qt::BackgroundRole:
      if (list_.Selected(row)) return QApplication::palette().brush(QPalette::Highlight);
      return {};
    case Qt::ForegroundRole:
      if (list_.Selected(row)) return QApplication::palette().brush(QPalette::HighlightedText);
      if (!list_.ItemNote(row).empty())
        return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
      return {};
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
      if (list_.ItemNote(row).empty()) return {};
      return ToQString(list_.ItemNote(row));
    default:
      return {};
  }
}

}  // namespace vb::qt
