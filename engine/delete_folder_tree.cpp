#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/file_list.h"
#include "engine/folder_items.h"
#include "engine/folder_paths.h"
#include "platform/files/files.h"

namespace engine {

void DeleteFolderTree(Engine& e, const std::string& folder) {
  (void)e.ui.prgBar1.SetValue(0);
  const std::string base = WithTrailingBackslash(folder);
  // A link to a folder goes as a link; what it leads to stays.
  const uint32_t attributes = win::GetAttributes(DisplayFolder(base));
  if (attributes != win::INVALID_FILE_ATTRIBUTES &&
      (attributes & win::FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    (void)win::DeleteFile(DisplayFolder(base));
    return;
  }
  // A link is removed as a link, never followed: the items tell a folder from a link to one.
  std::vector<FolderItem> items;
  (void)ReadFolderItems(base, items);
  int64_t number = 0;
  const auto step = [&] {
    ++number;
    (void)e.ui.prgBar1.SetValue(static_cast<float>(double(number) * e.state.ProgressStep));
  };
  std::vector<std::string> files;
  for (const FolderItem& item : items) {
    const std::string path = base + item.name;
    if (!item.folder) {
      if (item.flagged) (void)win::SetAttributes(path, win::FILE_ATTRIBUTE_NORMAL);
      files.push_back(item.name);
      continue;
    }
    step();
    DeleteFolderTree(e, SubfolderPath(base, item.name));
  }
  (void)win::DeleteFolderFiles(base, files, step);
  (void)win::RemoveFolder(DisplayFolder(base));
  (void)e.ui.prgBar1.SetValue(0);
}

}  // namespace engine
