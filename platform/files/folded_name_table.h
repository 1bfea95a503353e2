// The folded names of one folder with a record of the caller's beside each: an open-addressing
// table over one buffer of names. A rename pass looks up three names per file; in a table of
// nodes each lookup chased a node and its string through memory, which cost more than the rest
// of the pass's own work together.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace win::detail {

template <typename Record>
class FoldedNameTable {
 public:
  // The record of `key`, made from Record{} when the key is new. A reference stays good until
  // the next key is added.
  Record& operator[](std::string_view key) {
    const uint64_t hash = Hash(key);
    size_t at = Probe(key, hash);
    if (entries_[at].length == 0) {
      if (2 * (used_ + 1) > entries_.size()) {
        Grow();
        at = Probe(key, hash);
      }
      entries_[at] = Entry{hash, uint32_t(names_.size()), uint32_t(key.size()), Record{}};
      names_.append(key);
      ++used_;
    }
    return entries_[at].record;
  }

  // Null when the key was never added.
  Record* Find(std::string_view key) {
    if (key.empty()) return nullptr;
    Entry& entry = entries_[Probe(key, Hash(key))];
    return entry.length == 0 ? nullptr : &entry.record;
  }

  void Clear() {
    entries_.assign(kFirstSize, Entry{});
    names_.clear();
    used_ = 0;
  }

 private:
  static constexpr size_t kFirstSize = 1024;  // a power of two, as every size after it

  struct Entry {
    uint64_t hash = 0;
    uint32_t offset = 0;
    uint32_t length = 0;  // 0: a free entry (no name is empty)
    Record record{};
  };

  static uint64_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

  // The entry that holds `key`, or the free one where it belongs.
  size_t Probe(std::string_view key, uint64_t hash) const {
    const size_t mask = entries_.size() - 1;
    for (size_t at = size_t(hash) & mask;; at = (at + 1) & mask) {
      const Entry& entry = entries_[at];
      if (entry.length == 0) return at;
      if (entry.hash == hash && entry.length == key.size() &&
          std::string_view(names_).substr(entry.offset, entry.length) == key) {
        return at;
      }
    }
  }

  void Grow() {
    std::vector<Entry> old(entries_.size() * 2);
    old.swap(entries_);
    const size_t mask = entries_.size() - 1;
    for (const Entry& entry : old) {
      if (entry.length == 0) continue;
      size_t at = size_t(entry.hash) & mask;
      while (entries_[at].length != 0) at = (at + 1) & mask;
      entries_[at] = entry;
    }
  }

  std::vector<Entry> entries_ = std::vector<Entry>(kFirstSize);
  std::string names_;
  size_t used_ = 0;
};

}  // namespace win::detail
