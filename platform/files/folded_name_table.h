// Names numbered in the order they were first seen, in one flat table: their text in one buffer
// and open addressing over their hashes in slots of eight bytes (the hash's upper half as a tag,
// the number + 1 below it). What a caller keeps of a name lies in a vector of its own, by the
// name's number. A pass looks up each name of a folder a few times; a table of nodes, or of
// entries that carry their records, spread the names over far more memory than the slots, and at
// 100,000 files each lookup became a string of cache misses.
//
// Names compare byte for byte: a caller that wants names that fold alike to meet folds them first.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace win {

class FoldedNameTable {
 public:
  static constexpr int32_t kNone = -1;

  // Room for `expected` names before the first growth.
  explicit FoldedNameTable(size_t expected = 0) { Reset(expected); }

  // The number of `name`, given it when it is new (`added` then true).
  int32_t Add(std::string_view name, bool* added = nullptr) { return Add(name, Hash(name), added); }

  // The number of `name`, kNone when it was never added.
  int32_t Find(std::string_view name) const { return Find(name, Hash(name)); }

  // Add and Find over the names nameOf(0) ... nameOf(count - 1) in turn, telling took(i, number,
  // added) and took(i, number) of each. Beyond some thousands of names the slots lie outside the
  // cache and a lone lookup waits for its slot to come from memory; here the slots of the names
  // a few places ahead are on their way meanwhile. nameOf(i) is asked once for each name, a few
  // names before its lookup: what it gives (a std::string, or a view that stays good) is kept
  // until then. A nameOf(i, out) that writes the name into a std::string is given one of the
  // table's own, which keeps its room from one name to the next.
  template <typename NameOf, typename Took>
  void AddEach(size_t count, const NameOf& nameOf, Took took) {
    Ahead<NameOf> ahead(*this, count, nameOf);
    for (size_t i = 0; i < count; ++i) {
      bool added = false;
      const int32_t id = Add(ahead.Name(i), ahead.Hash(i), &added);
      took(i, id, added);
      ahead.Passed(i);
    }
  }
  template <typename NameOf, typename Took>
  void FindEach(size_t count, const NameOf& nameOf, Took took) const {
    Ahead<NameOf> ahead(*this, count, nameOf);
    for (size_t i = 0; i < count; ++i) {
      took(i, Find(ahead.Name(i), ahead.Hash(i)));
      ahead.Passed(i);
    }
  }

  // Asks for the slot of `name` from memory; PrefetchText, once that slot is here, for the text of
  // the name it holds. A caller with other work to do before it looks `name` up (a rename on
  // disk) finds both in the cache then.
  void Prefetch(std::string_view name) const {
    __builtin_prefetch(slots_.data() + (size_t(Hash(name)) & mask_));
  }
  void PrefetchText(std::string_view name) const { PrefetchTextOf(Hash(name)); }

  size_t size() const { return starts_.size() - 1; }

  // Forgets every name and gives back the memory beyond room for `expected` names.
  void Reset(size_t expected = 0) {
    std::vector<uint64_t>(CapacityFor(expected), 0).swap(slots_);
    mask_ = slots_.size() - 1;
    std::vector<uint32_t>{0}.swap(starts_);
    starts_.reserve(expected + 1);
    std::string().swap(text_);
    text_.reserve(expected * 16);
  }

 private:
  static constexpr size_t kAhead = 16;  // the lookups whose slots are on their way at once

  // What a lookup ahead keeps of a name until its turn.
  template <typename NameOf, bool = std::is_invocable_v<const NameOf&, size_t, std::string&>>
  struct NameKept {
    using type = std::string;
  };
  template <typename NameOf>
  struct NameKept<NameOf, false> {
    using type = std::decay_t<std::invoke_result_t<const NameOf&, size_t>>;
  };

  // The next kAhead names and their hashes, their slots asked for from memory; half-way, a name
  // whose slot holds a name of its tag has that name's text asked for as well, which its lookup
  // compares.
  template <typename NameOf>
  class Ahead {
   public:
    Ahead(const FoldedNameTable& table, size_t count, const NameOf& nameOf)
        : table_(table), count_(count), nameOf_(nameOf) {
      for (size_t i = 0; i < kAhead && i < count; ++i) Fetch(i);
    }
    std::string_view Name(size_t i) const { return names_[i % kAhead]; }
    uint64_t Hash(size_t i) const { return hashes_[i % kAhead]; }
    // Name i is looked up: name i + kAhead takes its place.
    void Passed(size_t i) {
      if (i + kAhead / 2 < count_) table_.PrefetchTextOf(hashes_[(i + kAhead / 2) % kAhead]);
      if (i + kAhead < count_) Fetch(i + kAhead);
    }

   private:
    static constexpr bool kWrites = std::is_invocable_v<const NameOf&, size_t, std::string&>;

    void Fetch(size_t i) {
      if constexpr (kWrites) {
        nameOf_(i, names_[i % kAhead]);
      } else {
        names_[i % kAhead] = nameOf_(i);
      }
      const uint64_t hash = FoldedNameTable::Hash(names_[i % kAhead]);
      hashes_[i % kAhead] = hash;
      __builtin_prefetch(table_.slots_.data() + (size_t(hash) & table_.mask_));
    }

    const FoldedNameTable& table_;
    size_t count_;
    const NameOf& nameOf_;
    typename NameKept<NameOf>::type names_[kAhead] = {};
    uint64_t hashes_[kAhead] = {};
  };

  void PrefetchTextOf(uint64_t hash) const {
    const uint64_t slot = slots_[size_t(hash) & mask_];
    if (slot == 0 || (slot & kTagBits) != Tag(hash)) return;
    __builtin_prefetch(text_.data() + starts_[size_t(IdIn(slot))]);
  }

  int32_t Add(std::string_view name, uint64_t hash, bool* added) {
    size_t at = SlotOf(name, hash);
    if (added != nullptr) *added = slots_[at] == 0;
    if (slots_[at] != 0) return IdIn(slots_[at]);
    if (2 * (size() + 1) > slots_.size()) {
      Grow();
      at = SlotOf(name, hash);
    }
    const int32_t id = int32_t(size());
    text_.append(name);
    starts_.push_back(uint32_t(text_.size()));
    slots_[at] = Tag(hash) | uint64_t(uint32_t(id + 1));
    return id;
  }

  int32_t Find(std::string_view name, uint64_t hash) const {
    const uint64_t slot = slots_[SlotOf(name, hash)];
    return slot == 0 ? kNone : IdIn(slot);
  }

  static uint64_t Hash(std::string_view name) { return std::hash<std::string_view>{}(name); }
  static constexpr uint64_t kTagBits = 0xFFFFFFFF00000000ull;
  static uint64_t Tag(uint64_t hash) { return hash & kTagBits; }
  static int32_t IdIn(uint64_t slot) { return int32_t(uint32_t(slot)) - 1; }

  // A power of two that keeps the table at most half full with `names` names.
  static size_t CapacityFor(size_t names) {
    size_t capacity = 16;
    while (capacity < 2 * names) capacity *= 2;
    return capacity;
  }

  std::string_view NameAt(int32_t id) const {
    const uint32_t start = starts_[size_t(id)];
    return std::string_view(text_).substr(start, starts_[size_t(id) + 1] - start);
  }

  // The slot that holds `name`, or the empty slot where it would go.
  size_t SlotOf(std::string_view name, uint64_t hash) const {
    for (size_t at = size_t(hash) & mask_;; at = (at + 1) & mask_) {
      const uint64_t slot = slots_[at];
      if (slot == 0) return at;
      if ((slot & kTagBits) == Tag(hash) && NameAt(IdIn(slot)) == name) return at;
    }
  }

  void Grow() {
    std::vector<uint64_t>(slots_.size() * 2, 0).swap(slots_);
    mask_ = slots_.size() - 1;
    for (int32_t id = 0; id < int32_t(size()); ++id) {
      const uint64_t hash = Hash(NameAt(id));
      size_t at = size_t(hash) & mask_;
      while (slots_[at] != 0) at = (at + 1) & mask_;
      slots_[at] = Tag(hash) | uint64_t(uint32_t(id + 1));
    }
  }

  std::string text_;              // every name, one after the other
  std::vector<uint32_t> starts_;  // where name i starts in text_; one more for the end
  std::vector<uint64_t> slots_;   // 0 when empty, else the hash's upper half and the number + 1
  size_t mask_ = 0;
};

}  // namespace win
