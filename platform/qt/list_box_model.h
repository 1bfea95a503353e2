// A Qt list model over a ListBox: no copy of the entries; the count is taken once per batch of
// changes (Reset), so filling 30,000 entries costs the view one reset.
#pragma once

#include <QAbstractListModel>

#include "platform/controls/controls.h"

namespace vb::qt {

class ListBoxModel : public QAbstractListModel {
 public:
  explicit ListBoxModel(const ListBox& list, QObject* parent = nullptr);

  // Reads the list again (its count may have changed).
  void Reset();
  // The selection marks changed: the visible rows are drawn again.
  void SelectionChanged();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  const ListBox& list_;
  int count_ = 0;
};

}  // namespace vb::qt
