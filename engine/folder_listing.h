// The source folder as the engine reads it: one listing of the folder, and the order in which
// the engine takes its files. The list of current names shows the files in that order, and every
// pass walks them in it.
#pragma once

#include <string>
#include <vector>

#include "platform/files/files.h"

namespace engine {

struct FolderListing {
  bool read = false;                      // false when the folder could not be read
  std::vector<win::ListedEntry> entries;  // every name the folder holds, in the folder's order
  std::vector<std::string> files;         // its ordinary files, in the engine's order
};

// Reads `folder` (a path, with or without its trailing "\") once.
FolderListing ListFolder(const std::string& folder);

// Puts file names into the engine's order: without regard to case, as the classic sorted list
// kept them; names that fold alike stay in the order they came.
void OrderFiles(std::vector<std::string>& files);

}  // namespace engine
