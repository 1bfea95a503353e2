#include "engine/backup_manifest.h"

#include <algorithm>

#include "platform/files/files.h"

namespace engine {
namespace {

bool ListInto(const std::string& folder, const std::string& prefix,
              std::vector<BackupEntry>& entries) {
  win::WIN32_FIND_DATAA data;
  win::HANDLE search = win::FindFirstFileA((folder + "*.*").c_str(), &data);
  if (search == win::INVALID_HANDLE_VALUE) return false;
  std::vector<std::string> subfolders;
  do {
    const std::string name(data.cFileName);
    if (name == "." || name == "..") continue;
    BackupEntry entry;
    entry.relativePath = prefix + name;
    entry.folder = (data.dwFileAttributes & win::FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (!entry.folder) {
      entry.size = static_cast<long long>((uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
    } else {
      subfolders.push_back(name);
    }
    entries.push_back(std::move(entry));
  } while (win::FindNextFileA(search, &data));
  win::FindClose(search);
  bool complete = true;
  for (const std::string& name : subfolders) {
    complete = ListInto(folder + name + "\\", prefix + name + "\\", entries) && complete;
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
  BackupEntry key;
  key.relativePath = relativePath;
  const auto it = std::lower_bound(entries.begin(), entries.end(), key, ByPath);
  return it != entries.end() && it->relativePath == relativePath && it->folder == folder;
}

}  // namespace engine
