#include "engine/name_table.h"

#include <functional>

namespace engine {
namespace {

uint64_t HashOf(std::string_view name) {
  return std::hash<std::string_view>{}(name);
}

uint64_t Tag(uint64_t hash) {
  return hash & 0xFFFFFFFF00000000ull;
}

int32_t IdIn(uint64_t slot) {
  return int32_t(uint32_t(slot)) - 1;
}

// A power of two that keeps the table at most half full with `names` names.
std::size_t CapacityFor(std::size_t names) {
  std::size_t capacity = 16;
  while (capacity < 2 * names) capacity *= 2;
  return capacity;
}

}  // namespace

NameTable::NameTable(std::size_t expected)
    : starts_{0}, slots_(CapacityFor(expected), 0), mask_(slots_.size() - 1) {
  starts_.reserve(expected + 1);
  text_.reserve(expected * 16);
}

std::string_view NameTable::NameAt(int32_t id) const {
  const uint32_t start = starts_[std::size_t(id)];
  return std::string_view(text_).substr(start, starts_[std::size_t(id) + 1] - start);
}

std::size_t NameTable::SlotOf(std::string_view name, uint64_t hash) const {
  for (std::size_t at = std::size_t(hash) & mask_;; at = (at + 1) & mask_) {
    const uint64_t slot = slots_[at];
    if (slot == 0) return at;
    if ((slot & 0xFFFFFFFF00000000ull) == Tag(hash) && NameAt(IdIn(slot)) == name) return at;
  }
}

int32_t NameTable::Add(std::string_view name, bool* added) {
  const uint64_t hash = HashOf(name);
  std::size_t at = SlotOf(name, hash);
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

int32_t NameTable::Find(std::string_view name) const {
  const uint64_t slot = slots_[SlotOf(name, HashOf(name))];
  return slot == 0 ? kNone : IdIn(slot);
}

void NameTable::Grow() {
  slots_.assign(slots_.size() * 2, 0);
  mask_ = slots_.size() - 1;
  for (int32_t id = 0; id < int32_t(size()); ++id) {
    const uint64_t hash = HashOf(NameAt(id));
    slots_[SlotOf(NameAt(id), hash)] = Tag(hash) | uint64_t(uint32_t(id + 1));
  }
}

}  // namespace engine
