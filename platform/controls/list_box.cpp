#include <algorithm>
#include <iterator>

#include "platform/controls/controls.h"
#include "platform/text/case_map.h"

namespace vb {

namespace {

struct Entry {
  std::string text;
  std::string key;   // folded text, the sort key
  std::string note;  // why the entry takes no part; empty for a plain one
  bool selected = false;
  bool caret = false, anchor = false;  // marks that carry ListIndex and the anchor through a sort
};

bool KeyLess(const Entry& a, const Entry& b) {
  return a.key < b.key;
}

const std::string kNoText;

}  // namespace

bool ListOrderLess(const std::string& a, const std::string& b) {
  return text::FoldCase(a) < text::FoldCase(b);
}

struct ListBox::Items {
  std::vector<Entry> settled;
  std::vector<Entry> pending;  // additions to a sorted list, merged on the next read
  int listIndex = -1;
  int anchor = -1;    // where a Shift+click range starts
  bool told = false;  // the view has heard of changes that nobody has read yet

  int Count() const { return static_cast<int>(settled.size()); }
  bool InRange(int index) const { return index >= 0 && index < Count(); }

  // Reorders the entries while ListIndex and the anchor stay on their entries.
  template <typename Reorder>
  void KeepPlaces(Reorder reorder) {
    if (InRange(listIndex)) settled[listIndex].caret = true;
    if (InRange(anchor)) settled[anchor].anchor = true;
    reorder();
    listIndex = anchor = -1;
    for (int i = 0; i < Count(); ++i) {
      Entry& e = settled[i];
      if (e.caret) listIndex = i;
      if (e.anchor) anchor = i;
      e.caret = e.anchor = false;
    }
  }

  void MergePending() {
    std::stable_sort(pending.begin(), pending.end(), KeyLess);
    KeepPlaces([this] {
      std::vector<Entry> merged;
      merged.reserve(settled.size() + pending.size());
      // Entries already in the list precede equal newcomers: ties keep the order of addition.
      std::merge(std::make_move_iterator(settled.begin()), std::make_move_iterator(settled.end()),
                 std::make_move_iterator(pending.begin()), std::make_move_iterator(pending.end()),
                 std::back_inserter(merged), KeyLess);
      settled.swap(merged);
    });
    pending.clear();
  }

  void ClearSelection() {
    for (Entry& e : settled) e.selected = false;
  }
};

ListBox::ListBox(Form& form, std::string name, Control* container)
    : Control(form, std::move(name), container), items_(std::make_unique<Items>()) {}

ListBox::~ListBox() = default;

void ListBox::Settle() const {
  items_->told = false;
  if (!items_->pending.empty()) items_->MergePending();
}

void ListBox::SetSorted(bool sorted) {
  if (sorted == sorted_) return;
  Settle();
  sorted_ = sorted;
  if (sorted_) {
    Items& it = *items_;
    for (Entry& e : it.settled) e.key = text::FoldCase(e.text);
    it.KeepPlaces([&it] { std::stable_sort(it.settled.begin(), it.settled.end(), KeyLess); });
  }
  Notify(Aspect::Items);
}

void ListBox::SetMultiSelect(int mode) {
  if (mode == multiSelect_ || mode < 0 || mode > 2) return;
  Settle();
  multiSelect_ = mode;
  items_->ClearSelection();
  items_->anchor = -1;
  Notify(Aspect::Selection);
}

void ListBox::AddItem(const std::string& item) {
  AddItem(item, kNoText);
}

const std::string& ListBox::ItemNote(int index) const {
  Settle();
  return items_->InRange(index) ? items_->settled[index].note : kNoText;
}

void ListBox::AddItem(const std::string& item, const std::string& note) {
  Items& it = *items_;
  Entry entry{item, sorted_ ? text::FoldCase(item) : std::string(), note};
  if (sorted_) {
    it.pending.push_back(std::move(entry));
  } else {
    it.settled.push_back(std::move(entry));
  }
  if (it.told) return;
  it.told = true;
  Notify(Aspect::Items);
}

void ListBox::RemoveItem(int index) {
  Settle();
  Items& it = *items_;
  if (!it.InRange(index)) return;
  it.settled.erase(it.settled.begin() + index);
  const auto shift = [index](int& place) {
    if (place == index) {
      place = -1;
    } else if (place > index) {
      --place;
    }
  };
  shift(it.listIndex);
  shift(it.anchor);
  topIndex_ = std::clamp(topIndex_, 0, std::max(0, it.Count() - 1));
  Notify(Aspect::Items);
}

void ListBox::Clear() {
  Items& it = *items_;
  it.told = false;
  if (it.settled.empty() && it.pending.empty()) return;
  it.settled.clear();
  it.pending.clear();
  it.listIndex = it.anchor = -1;
  topIndex_ = 0;
  Notify(Aspect::Items);
}

int ListBox::ListCount() const {
  Settle();
  return items_->Count();
}

const std::string& ListBox::List(int index) const {
  Settle();
  return items_->InRange(index) ? items_->settled[index].text : kNoText;
}

bool ListBox::Selected(int index) const {
  Settle();
  const Items& it = *items_;
  if (!it.InRange(index)) return false;
  return multiSelect_ == 0 ? index == it.listIndex : it.settled[index].selected;
}

void ListBox::SetSelected(int index, bool selected) {
  Settle();
  Items& it = *items_;
  if (!it.InRange(index)) return;
  if (multiSelect_ == 0) {
    const int target = selected ? index : (index == it.listIndex ? -1 : it.listIndex);
    if (target == it.listIndex) return;
    it.listIndex = target;
  } else {
    if (it.settled[index].selected == selected) return;
    it.settled[index].selected = selected;
  }
  Notify(Aspect::Selection);
}

int ListBox::SelCount() const {
  Settle();
  const Items& it = *items_;
  if (multiSelect_ == 0) return it.listIndex >= 0 ? 1 : 0;
  return static_cast<int>(std::count_if(it.settled.begin(), it.settled.end(),
                                        [](const Entry& e) { return e.selected; }));
}

int ListBox::ListIndex() const {
  Settle();
  return items_->listIndex;
}

void ListBox::SetListIndex(int index) {
  Settle();
  Items& it = *items_;
  if (index != -1 && !it.InRange(index)) return;
  if (index == it.listIndex) return;
  it.listIndex = index;
  Fire(Click);
  Notify(Aspect::Selection);
}

void ListBox::SetTopIndex(int index) {
  Settle();
  if (!items_->InRange(index) || index == topIndex_) return;
  topIndex_ = index;
  Notify(Aspect::Value);
  Fire(Scroll);
}

void ListBox::UserMoveFocus(int index) {
  if (multiSelect_ != 2) {
    UserSelect(index, 0);
    return;
  }
  Settle();
  if (!AcceptsInput() || !items_->InRange(index) || index == items_->listIndex) return;
  items_->listIndex = index;
  Notify(Aspect::Selection);
}

void ListBox::UserSelect(int index, int shift) {
  Settle();
  Items& it = *items_;
  if (!AcceptsInput() || !it.InRange(index)) return;
  const bool ctrl = (shift & vbCtrlMask) != 0;
  const bool range = (shift & vbShiftMask) != 0;
  if (multiSelect_ == 1) {
    it.settled[index].selected = !it.settled[index].selected;
  } else if (multiSelect_ == 2 && range) {
    const int from = it.InRange(it.anchor) ? it.anchor : index;
    if (!ctrl) it.ClearSelection();
    for (int i = std::min(from, index); i <= std::max(from, index); ++i) {
      it.settled[i].selected = true;
    }
    it.anchor = from;
  } else if (multiSelect_ == 2 && ctrl) {
    it.settled[index].selected = !it.settled[index].selected;
    it.anchor = index;
  } else if (multiSelect_ == 2) {
    it.ClearSelection();
    it.settled[index].selected = true;
    it.anchor = index;
  }
  it.listIndex = index;
  Notify(Aspect::Selection);
  Fire(Click);
}

}  // namespace vb
