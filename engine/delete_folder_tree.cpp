#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/file_list.h"
#include "engine/folder_paths.h"
#include "platform/files/files.h"

namespace engine {
namespace {

constexpr uint32_t kFlags =
    win::FILE_ATTRIBUTE_READONLY | win::FILE_ATTRIBUTE_HIDDEN | win::FILE_ATTRIBUTE_SYSTEM;

}  // namespace

void DeleteFolderTree(Engine& e, const std::string& folder) {
  (void)e.ui.prgBar1.SetValue(0);
  const std::string base = WithTrailingBackslash(folder);
  struct Item {
    std::string path;
    bool folder;
    bool flagged;  // read-only, hidden or system: the flags must go before the delete
  };
  std::vector<Item> items;
  // The find data tell a folder from a link to one, so a link is removed, never followed.
  win::WIN32_FIND_DATAA data;
  win::HANDLE search = win::FindFirstFileA((base + "*.*").c_str(), &data);
  if (search != win::INVALID_HANDLE_VALUE) {
    do {
      const std::string name(data.cFileName);
      if (name == "." || name == "..") continue;
      const uint32_t attributes = data.dwFileAttributes;
      items.push_back({base + name, (attributes & win::FILE_ATTRIBUTE_DIRECTORY) != 0,
                       (attributes & kFlags) != 0});
    } while (win::FindNextFileA(search, &data));
    win::FindClose(search);
  }
  int64_t number = 0;
  for (const Item& item : items) {
    ++number;
    (void)e.ui.prgBar1.SetValue(static_cast<float>(double(number) * e.state.ProgressStep));
    if (item.folder) {
      DeleteFolderTree(e, item.path);
    } else {
      if (item.flagged) (void)win::SetAttributes(item.path, win::FILE_ATTRIBUTE_NORMAL);
      (void)win::DeleteFile(item.path);
    }
  }
  (void)win::RemoveFolder(DisplayFolder(base));
  (void)e.ui.prgBar1.SetValue(0);
}

}  // namespace engine
