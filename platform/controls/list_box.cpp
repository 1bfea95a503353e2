#include <algorithm>
#include <cstdint>
#include <deque>
#include <string_view>
#include <unordered_map>

#include "platform/controls/controls.h"
#include "platform/text/case_map.h"

namespace vb {

namespace {

// Texts side by side in one buffer: a list of a million names is a few allocations, not one
// (and a 32-byte string, with its key and its note) per entry.
class TextColumn {
 public:
  std::size_t Size() const { return ends_.size(); }
  std::string_view At(std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(bytes_).substr(begin, ends_[i] - begin);
  }
  void Push(std::string_view text) {
    bytes_.append(text);
    ends_.push_back(bytes_.size());
  }
  void Reserve(std::size_t count, std::size_t bytes) {
    ends_.reserve(count);
    bytes_.reserve(bytes);
  }
  std::size_t Bytes() const { return bytes_.size(); }
  void Clear() {
    std::string().swap(bytes_);
    std::vector<std::size_t>().swap(ends_);
  }

 private:
  std::string bytes_;
  std::vector<std::size_t> ends_;
};

enum Mark : uint8_t {
  kSelected = 1,
  kCaret = 2,
  kAnchor = 4
};  // caret and anchor carry
    // ListIndex and the anchor
    // through a sort

// The entries of a list: texts, their folded keys (sorted lists only), the number of each one's
// note (0 for none) and its marks.
struct Entries {
  TextColumn text;
  TextColumn key;
  std::vector<uint32_t> note;
  std::vector<uint8_t> marks;

  int Count() const { return static_cast<int>(marks.size()); }
  bool Empty() const { return marks.empty(); }
  void Add(std::string_view item, std::string_view itemKey, bool keyed, uint32_t noteId,
           uint8_t mark = 0) {
    text.Push(item);
    if (keyed) key.Push(itemKey);
    note.push_back(noteId);
    marks.push_back(mark);
  }
  void AddFrom(const Entries& from, std::size_t i) {
    Add(from.text.At(i), from.key.Size() > i ? from.key.At(i) : std::string_view(),
        from.key.Size() > 0, from.note[i], from.marks[i]);
  }
  void ReserveLike(const Entries& a, const Entries& b) {
    const std::size_t count = a.marks.size() + b.marks.size();
    text.Reserve(count, a.text.Bytes() + b.text.Bytes());
    if (a.key.Size() + b.key.Size() > 0) key.Reserve(count, a.key.Bytes() + b.key.Bytes());
    note.reserve(count);
    marks.reserve(count);
  }
  void Clear() {
    text.Clear();
    key.Clear();
    std::vector<uint32_t>().swap(note);
    std::vector<uint8_t>().swap(marks);
  }
  // The entries in the order of `order` (positions of this list).
  Entries Permuted(const std::vector<std::size_t>& order) const {
    Entries out;
    out.ReserveLike(*this, Entries{});
    for (const std::size_t i : order) out.AddFrom(*this, i);
    return out;
  }
  // The positions of the entries by their keys; equal keys keep their order.
  std::vector<std::size_t> KeyOrder() const {
    std::vector<std::size_t> order(marks.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [this](std::size_t a, std::size_t b) { return key.At(a) < key.At(b); });
    return order;
  }
};

const std::string kNoText;

}  // namespace

bool ListOrderLess(const std::string& a, const std::string& b) {
  return text::FoldCase(a) < text::FoldCase(b);
}

struct ListBox::Items {
  Entries settled;
  Entries pending;  // additions to a sorted list, merged on the next read
  // The notes' texts, each once (a list of files that keep their names has a few reasons), by
  // number less one; a deque, so that the texts stay where ItemNote's references point.
  std::deque<std::string> notes;
  std::unordered_map<std::string, uint32_t> noteIds;
  int listIndex = -1;
  int anchor = -1;    // where a Shift+click range starts
  bool told = false;  // the view has heard of changes that nobody has read yet

  int Count() const { return settled.Count(); }
  bool InRange(int index) const { return index >= 0 && index < Count(); }
  bool Marked(int index, Mark mark) const {
    return (settled.marks[std::size_t(index)] & mark) != 0;
  }
  void SetMark(int index, Mark mark, bool on) {
    uint8_t& marks = settled.marks[std::size_t(index)];
    marks = on ? uint8_t(marks | mark) : uint8_t(marks & ~mark);
  }

  uint32_t NoteId(std::string_view note) {
    if (note.empty()) return 0;
    const auto found = noteIds.find(std::string(note));
    if (found != noteIds.end()) return found->second;
    notes.emplace_back(note);
    const uint32_t id = uint32_t(notes.size());
    noteIds.emplace(notes.back(), id);
    return id;
  }
  const std::string& Note(int index) const {
    const uint32_t id = settled.note[std::size_t(index)];
    return id == 0 ? kNoText : notes[id - 1];
  }

  // Reorders the entries while ListIndex and the anchor stay on their entries.
  template <typename Reorder>
  void KeepPlaces(Reorder reorder) {
    if (InRange(listIndex)) SetMark(listIndex, kCaret, true);
    if (InRange(anchor)) SetMark(anchor, kAnchor, true);
    reorder();
    listIndex = anchor = -1;
    for (int i = 0; i < Count(); ++i) {
      if (Marked(i, kCaret)) listIndex = i;
      if (Marked(i, kAnchor)) anchor = i;
      SetMark(i, kCaret, false);
      SetMark(i, kAnchor, false);
    }
  }

  void MergePending() {
    const Entries sorted = pending.Permuted(pending.KeyOrder());
    pending.Clear();
    KeepPlaces([this, &sorted] {
      Entries merged;
      merged.ReserveLike(settled, sorted);
      // Entries already in the list precede equal newcomers: ties keep the order of addition.
      std::size_t a = 0, b = 0;
      while (a < settled.marks.size() || b < sorted.marks.size()) {
        const bool fromSettled =
            b == sorted.marks.size() ||
            (a < settled.marks.size() && !(sorted.key.At(b) < settled.key.At(a)));
        if (fromSettled) {
          merged.AddFrom(settled, a++);
        } else {
          merged.AddFrom(sorted, b++);
        }
      }
      settled = std::move(merged);
    });
  }

  void ClearSelection() {
    for (uint8_t& marks : settled.marks) marks = uint8_t(marks & ~kSelected);
  }
};

ListBox::ListBox(Form& form, std::string name, Control* container)
    : Control(form, std::move(name), container), items_(std::make_unique<Items>()) {}

ListBox::~ListBox() = default;

void ListBox::Settle() const {
  items_->told = false;
  if (!items_->pending.Empty()) items_->MergePending();
}

void ListBox::SetSorted(bool sorted) {
  if (sorted == sorted_) return;
  Settle();
  sorted_ = sorted;
  Items& it = *items_;
  if (sorted_) {
    it.settled.key.Clear();
    for (int i = 0; i < it.Count(); ++i)
      it.settled.key.Push(text::FoldCase(it.settled.text.At(std::size_t(i))));
    it.KeepPlaces([&it] { it.settled = it.settled.Permuted(it.settled.KeyOrder()); });
  } else {
    it.settled.key.Clear();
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

void ListBox::AddItem(std::string_view item) {
  AddItem(item, {});
}

const std::string& ListBox::ItemNote(int index) const {
  Settle();
  return items_->InRange(index) ? items_->Note(index) : kNoText;
}

void ListBox::AddItem(std::string_view item, std::string_view note) {
  Items& it = *items_;
  const uint32_t noteId = it.NoteId(note);
  if (sorted_) {
    it.pending.Add(item, text::FoldCase(item), true, noteId);
  } else {
    it.settled.Add(item, {}, false, noteId);
  }
  if (it.told) return;
  it.told = true;
  Notify(Aspect::Items);
}

void ListBox::RemoveItem(int index) {
  Settle();
  Items& it = *items_;
  if (!it.InRange(index)) return;
  std::vector<std::size_t> kept;
  kept.reserve(std::size_t(it.Count() - 1));
  for (int i = 0; i < it.Count(); ++i)
    if (i != index) kept.push_back(std::size_t(i));
  it.settled = it.settled.Permuted(kept);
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
  if (it.settled.Empty() && it.pending.Empty()) return;
  it.settled.Clear();
  it.pending.Clear();
  it.listIndex = it.anchor = -1;
  topIndex_ = 0;
  Notify(Aspect::Items);
}

int ListBox::ListCount() const {
  Settle();
  return items_->Count();
}

std::string ListBox::List(int index) const {
  Settle();
  return items_->InRange(index) ? std::string(items_->settled.text.At(std::size_t(index)))
                                : std::string();
}

bool ListBox::Selected(int index) const {
  Settle();
  const Items& it = *items_;
  if (!it.InRange(index)) return false;
  return multiSelect_ == 0 ? index == it.listIndex : it.Marked(index, kSelected);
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
    if (it.Marked(index, kSelected) == selected) return;
    it.SetMark(index, kSelected, selected);
  }
  Notify(Aspect::Selection);
}

int ListBox::SelCount() const {
  Settle();
  const Items& it = *items_;
  if (multiSelect_ == 0) return it.listIndex >= 0 ? 1 : 0;
  return static_cast<int>(std::count_if(it.settled.marks.begin(), it.settled.marks.end(),
                                        [](uint8_t marks) { return (marks & kSelected) != 0; }));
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
    it.SetMark(index, kSelected, !it.Marked(index, kSelected));
  } else if (multiSelect_ == 2 && range) {
    const int from = it.InRange(it.anchor) ? it.anchor : index;
    if (!ctrl) it.ClearSelection();
    for (int i = std::min(from, index); i <= std::max(from, index); ++i)
      it.SetMark(i, kSelected, true);
    it.anchor = from;
  } else if (multiSelect_ == 2 && ctrl) {
    it.SetMark(index, kSelected, !it.Marked(index, kSelected));
    it.anchor = index;
  } else if (multiSelect_ == 2) {
    it.ClearSelection();
    it.SetMark(index, kSelected, true);
    it.anchor = index;
  }
  it.listIndex = index;
  Notify(Aspect::Selection);
  Fire(Click);
}

}  // namespace vb
