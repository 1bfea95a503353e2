// Carrying out a pass after Yes: its steps as they were planned, in their order, one rename each.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/folder_listing.h"
#include "engine/folder_pass.h"

namespace engine {

// Runs the steps of `pass` in `folder` (a path ending in "\"). A file whose rename fails keeps its
// name (Failed), and so does each that waited for its name; a cycle with a failed rename is put
// back as it was, temporary name included. A file whose new name another program made meanwhile
// in another case is given its old name back. `each` is called after every step with the number
// of steps run.
void CarryOutPass(FolderPass& pass, const std::string& folder,
                  const std::function<void(std::size_t)>& each);
// What becomes of the pass's own last reading of the folder (made to find the names another
// program made meanwhile): kept as the folder's listing, or let go with the pass when no list is
// loaded from it.
enum class LastReading { Kept, Dropped };
// The same, with `listing` the last reading of the folder: its names stand for the folder's while
// it is unchanged, and when the pass ends it holds the pass's own last reading of the folder, or
// one that will be read again (always the latter when `last` is Dropped).
void CarryOutPass(FolderPass& pass, const std::string& folder,
                  const std::function<void(std::size_t)>& each, FolderListing& listing,
                  LastReading last = LastReading::Kept);

// Finds the file of every parked step, for the journal.
void IdentifyParkedFiles(FolderPass& pass, const std::string& folder);

}  // namespace engine
