// The source folder as the engine reads it: one listing of the folder, and the order in which
// the engine takes its files. The list of current names shows the files in that order, and every
// pass walks them in it.
#pragma once

#include <string>
#include <vector>

#include "platform/files/files.h"

struct AppSettings;

namespace engine {

struct FolderListing {
  bool read = false;                      // false when the folder could not be read
  std::vector<win::ListedEntry> entries;  // every name the folder holds, in the folder's order
  std::vector<std::string> files;         // its ordinary files, in the engine's order
};

// The two orders of the files. Both compare without regard to case, as the classic sorted list
// did; NumbersByValue counts a run of digits by its value, as file managers list names
// ("file_2" before "file_10"), and of two names equal in value puts the one whose digits come
// first in the text order first ("a01" before "a1").
enum class FileOrder { Text, NumbersByValue };

// The order the options record asks for (NaturalOrder).
FileOrder FileOrderOf(const AppSettings& settings);

// Reads `folder` (a path, with or without its trailing "\") once.
FolderListing ListFolder(const std::string& folder, FileOrder order = FileOrder::Text);

// Puts file names into the engine's order; names equal in that order stay in the order they
// came. Each name's key is made once: n log n comparisons of ready keys.
void OrderFiles(std::vector<std::string>& files, FileOrder order = FileOrder::Text);

}  // namespace engine
