// The entries of one folder as backup, undo and the tree delete walk them: read in full before
// any of them is changed, so that removing or moving an entry never disturbs the listing.
#pragma once

#include <string>
#include <vector>

#include "platform/files/files.h"

namespace engine {

struct FolderItem {
  std::string name;
  bool folder = false;      // a folder itself, never a link to one: links are not followed
  bool flagged = false;     // read-only, hidden or system: the flags must go before a delete
  long long size = 0;       // bytes; 0 for folders
  long long lastWrite = 0;  // last write time in file-time ticks
};

// The entries of `folder` (ending in "\"), hidden and system ones included, "." and ".." left
// out, in the order the folder yields them. False when the folder cannot be read.
bool ReadFolderItems(const std::string& folder, std::vector<FolderItem>& items);

// The path of the subfolder `name` of `folder`, ending in "\", that names this very entry even
// where the folder holds another that differs from it only in case ("Sub" and "sub").
std::string SubfolderPath(const std::string& folder, const std::string& name);

// The name of a find-data record. Its name field is a fixed buffer; a name that fills it whole
// has no terminator.
std::string EntryName(const win::WIN32_FIND_DATAA& data);

}  // namespace engine
