// The source folder as the engine reads it: one listing of the folder, and the order in which
// the engine takes its files. The list of current names shows the files in that order, and every
// pass walks them in it.
#pragma once

#include <string>
#include <vector>

#include "platform/files/files.h"

struct AppSettings;

namespace engine {

// The two orders of the files. Both compare without regard to case, as the classic sorted list
// did; NumbersByValue counts a run of digits by its value, as file managers list names
// ("file_2" before "file_10"), and of two names equal in value puts the one whose digits come
// first in the text order first ("a01" before "a1").
enum class FileOrder { Text, NumbersByValue };

struct FolderListing {
  bool read = false;                      // false when the folder could not be read
  std::vector<win::ListedEntry> entries;  // every name the folder holds, in the folder's order
  std::vector<std::string> files;         // its ordinary files, in the engine's order
  win::FolderState state;                 // the folder as it was when it was read
  FileOrder order = FileOrder::Text;      // the order of `files`
};

// The order the options record asks for (NaturalOrder).
FileOrder FileOrderOf(const AppSettings& settings);

// Reads `folder` (a path, with or without its trailing "\") once.
FolderListing ListFolder(const std::string& folder, FileOrder order = FileOrder::Text);

// The listing of `folder` with its files in `order`: `kept` itself while it is the listing of the
// folder that `folder` names and that folder is unchanged since it was read (its files put in
// `order` when they are in another), else `kept` read again. So the file list, the preview's pass,
// the rename's names and the reload after it read an unchanged folder once.
const FolderListing& ListingOf(FolderListing& kept, const std::string& folder,
                               FileOrder order = FileOrder::Text);

// A listing from entries read by another part (the rename pass's last reading of the folder).
FolderListing ListingFrom(std::vector<win::ListedEntry> entries, const win::FolderState& state,
                          FileOrder order = FileOrder::Text);

// Puts file names into the engine's order; names equal in that order stay in the order they
// came. Each name's key is made once: n log n comparisons of ready keys.
void OrderFiles(std::vector<std::string>& files, FileOrder order = FileOrder::Text);

}  // namespace engine
