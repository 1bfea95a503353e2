// The spellings handed out: a folded Windows path ("c:\photos") to the real name of its last
// component ("Photos"). Only consulted when a lowered path could name several entries.
#include <atomic>
#include <list>
#include <mutex>
#include <unordered_map>

#include "platform/files/files_internal.h"

namespace win {
namespace {

constexpr size_t kCapacity = 4096;

struct Memory {
  std::mutex mutex;
  std::list<std::pair<std::string, std::string>> order;  // most recent first
  std::unordered_map<std::string, std::list<std::pair<std::string, std::string>>::iterator> index;
};

// Moves whenever a spelling is added, changed or dropped, so that a kept resolution is redone.
std::atomic<uint64_t> generation{0};
// Whether the memory holds any spelling: a lookup in an empty memory need not even build its key.
std::atomic<bool> held{false};

Memory& TheMemory() {
  static Memory memory;
  return memory;
}

void Store(Memory& m, const std::string& key, std::string_view spelling) {
  auto found = m.index.find(key);
  if (found != m.index.end()) {
    if (found->second->second != spelling) ++generation;
    found->second->second = std::string(spelling);
    m.order.splice(m.order.begin(), m.order, found->second);
    return;
  }
  ++generation;
  m.order.emplace_front(key, std::string(spelling));
  m.index.emplace(key, m.order.begin());
  held = true;
  if (m.order.size() > kCapacity) {
    m.index.erase(m.order.back().first);
    m.order.pop_back();
  }
}

}  // namespace

void RememberSpelling(std::string_view winPath) {
  detail::ParsedPath parsed;
  if (detail::ParseWinPath(winPath, parsed) != FileError::None) return;
  std::string key = std::string(1, parsed.drive) + ":";
  Memory& m = TheMemory();
  std::lock_guard lock(m.mutex);
  for (std::string_view raw : parsed.components) {
    const std::string_view name = detail::StripTrailingDotsAndBlanks(raw);
    if (name.empty()) return;
    key += '\\';
    key += detail::FoldCase(name);
    Store(m, key, name);
  }
}

namespace detail {

bool RecallSpelling(const std::string& foldedWinPath, std::string& spelling) {
  Memory& m = TheMemory();
  std::lock_guard lock(m.mutex);
  if (m.index.empty()) return false;
  auto found = m.index.find(foldedWinPath);
  if (found == m.index.end()) return false;
  spelling = found->second->second;
  return true;
}

void ClearSpellings() {
  Memory& m = TheMemory();
  std::lock_guard lock(m.mutex);
  m.order.clear();
  m.index.clear();
  held = false;
  ++generation;
}

bool HoldsSpellings() {
  return held.load();
}

uint64_t SpellingGeneration() {
  return generation.load();
}

}  // namespace detail
}  // namespace win
