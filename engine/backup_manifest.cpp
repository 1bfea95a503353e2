#include "engine/backup_manifest.h"

#include <algorithm>

#include "engine/folder_items.h"

namespace engine {
namespace {

bool ListInto(const std::string& folder, const std::string& prefix,
              std::vector<BackupEntry>& entries) {
  std::vector<FolderItem> items;
  if (!ReadFolderItems(folder, items)) return false;
  for (const FolderItem& item : items) {
    entries.push_back({prefix + item.name, item.folder, item.size, item.lastWrite});
  }
  bool complete = true;
  for (const FolderItem& item : items) {
    if (!item.folder) continue;
    complete =
        ListInto(SubfolderPath(folder, item.name), prefix + item.name + "\\", entries) && complete;
  }
  return complete;
}

bool ByPath(const BackupEntry& a, const BackupEntry& b) {
  return a.relativePath < b.relativePath;
}

}  // namespace

bool ListTree(const std::string& folder, std::vector<BackupEntry>& entries) {
  entries.clear();
  const bool complete = ListInto(folder, "", entries);
  std::sort(entries.begin(), entries.end(), ByPath);
  return complete;
}

bool TreeHolds(const std::string& folder, const std::vector<BackupEntry>& expected) {
  std::vector<BackupEntry> present;
  ListTree(folder, present);
  auto it = present.begin();
  for (const BackupEntry& want : expected) {
    it = std::lower_bound(it, present.end(), want, ByPath);
    if (it == present.end() || it->relativePath != want.relativePath) return false;
    if (it->folder != want.folder || it->size != want.size) return false;
  }
  return true;
}

bool Contains(const std::vector<BackupEntry>& entries, const std::string& relativePath,
              bool folder) {
  const BackupEntry* entry = Find(entries, relativePath);
  return entry && entry->folder == folder;
}

const BackupEntry* Find(const std::vector<BackupEntry>& entries, const std::string& relativePath) {
  const auto it = std::lower_bound(
      entries.begin(), entries.end(), relativePath,
      [](const BackupEntry& entry, const std::string& path) { return entry.relativePath < path; });
  return it != entries.end() && it->relativePath == relativePath ? &*it : nullptr;
}

}  // namespace engine
