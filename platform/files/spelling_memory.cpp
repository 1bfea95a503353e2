// The spellings handed out: a folded Windows path ("c:\photos") to the real name of its last
// component ("Photos"). Only consulted when a lowered path could name several entries.
#include <atomic>
#include <cstddef>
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
  // How many remembered paths each folder holds directly, so that a pass over a folder with none
  // need not look up each of its names.
  std::unordered_map<std::string, size_t> folders;
};

// Moves whenever a spelling is added, changed or dropped, so that a kept resolution is redone.
std::atomic<uint64_t> generation{0};

// The folded path of the folder that holds a remembered path: every key has a backslash after its
// drive.
std::string FolderOf(const std::string& key) {
  return key.substr(0, key.rfind('\\'));
}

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
  ++m.folders[FolderOf(key)];
  if (m.order.size() > kCapacity) {
    const std::string& dropped = m.order.back().first;
    const auto folder = m.folders.find(FolderOf(dropped));
    if (folder != m.folders.end() && --folder->second == 0) m.folders.erase(folder);
    m.index.erase(dropped);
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

void KeepEntrySpelling(std::string_view folder, std::string_view name) {
  name = detail::StripTrailingDotsAndBlanks(name);
  // Only a name without capitals is looked up in the memory.
  if (name.empty() || !detail::IsFolded(name)) return;
  detail::ParsedPath parsed;
  if (detail::ParseWinPath(folder, parsed) != FileError::None) return;
  std::string key = std::string(1, parsed.drive) + ":";
  for (std::string_view raw : parsed.components) {
    key += '\\';
    key += detail::FoldCase(detail::StripTrailingDotsAndBlanks(raw));
  }
  key += '\\';
  key += name;
  Memory& m = TheMemory();
  std::lock_guard lock(m.mutex);
  const auto found = m.index.find(key);
  // Storing moves the generation, which every kept resolution is checked against: only a
  // spelling that would send the name elsewhere is replaced.
  if (found != m.index.end() && found->second->second != name) Store(m, key, name);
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
  m.folders.clear();
  ++generation;
}

bool SpellingsIn(const std::string& foldedFolder) {
  Memory& m = TheMemory();
  std::lock_guard lock(m.mutex);
  return m.folders.count(foldedFolder) != 0;
}

uint64_t SpellingGeneration() {
  return generation.load();
}

}  // namespace detail
}  // namespace win
