#include "engine/folder_items.h"

#include <cstdint>

namespace engine {
namespace {

constexpr uint32_t kFlags =
    win::FILE_ATTRIBUTE_READONLY | win::FILE_ATTRIBUTE_HIDDEN | win::FILE_ATTRIBUTE_SYSTEM;

}  // namespace

std::string EntryName(const win::WIN32_FIND_DATAA& data) {
  std::size_t length = 0;
  while (length < sizeof data.cFileName && data.cFileName[length] != '\0') ++length;
  return std::string(data.cFileName, length);
}

bool ReadFolderItems(const std::string& folder, std::vector<FolderItem>& items) {
  items.clear();
  win::WIN32_FIND_DATAA data;
  win::HANDLE search = win::FindFirstFileA((folder + "*.*").c_str(), &data);
  if (search == win::INVALID_HANDLE_VALUE) return false;
  do {
    std::string name = EntryName(data);
    if (name == "." || name == "..") continue;
    const uint32_t attributes = data.dwFileAttributes;
    // A link to a folder is walked as the link it is: copied and deleted, never entered.
    const bool folder = (attributes & win::FILE_ATTRIBUTE_DIRECTORY) != 0 &&
                        (attributes & win::FILE_ATTRIBUTE_REPARSE_POINT) == 0;
    FolderItem item{std::move(name), folder, (attributes & kFlags) != 0, 0, 0};
    if (!item.folder) {
      item.size = static_cast<long long>((uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
      const win::FILETIME& time = data.ftLastWriteTime;
      item.lastWrite =
          static_cast<long long>((uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime);
    }
    items.push_back(std::move(item));
  } while (win::FindNextFileA(search, &data));
  win::FindClose(search);
  return true;
}

std::string SubfolderPath(const std::string& folder, const std::string& name) {
  win::KeepEntrySpelling(folder, name);
  return folder + name + "\\";
}

}  // namespace engine
