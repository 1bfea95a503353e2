// Names numbered in the order they were first seen, in one flat table: the names' text in one
// buffer and open addressing over their hashes. A pass looks up every name of a folder a few
// times; a table of one allocation per name spreads them over the whole heap, and at 100,000
// files each lookup became a string of cache misses.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class NameTable {
 public:
  static constexpr int32_t kNone = -1;

  explicit NameTable(std::size_t expected = 0);

  // The number of `name`, given it when it is new (`added` then true).
  int32_t Add(std::string_view name, bool* added = nullptr);
  // The number of `name`, kNone when it was never added.
  int32_t Find(std::string_view name) const;
  std::size_t size() const { return starts_.size() - 1; }

 private:
  std::string_view NameAt(int32_t id) const;
  // The slot that holds `name`, or the empty slot where it would go.
  std::size_t SlotOf(std::string_view name, uint64_t hash) const;
  void Grow();

  std::string text_;              // every name, one after the other
  std::vector<uint32_t> starts_;  // where name i starts in text_; one more for the end
  std::vector<uint64_t> slots_;   // 0 when empty, else the hash's upper half and the number + 1
  std::size_t mask_ = 0;
};

}  // namespace engine
