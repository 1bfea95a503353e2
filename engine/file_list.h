// Listing the source folder, the list walk, and the tree copy and delete on which backup and
// undo stand. None of them shows a message; a single failing file step is skipped.
#pragma once

#include <cstdint>
#include <string>

#include "engine/engine_fwd.h"
#include "platform/files/files.h"

namespace engine {

// Reloads lstCurFileNames from the folder named by txtPath (lower-cased and written back; empty
// means "c:\"), empties lstNewFileNames and updates FileCount and the count label.
void LoadFileList(Engine& e);

// Fills lstCurFileNames with the ordinary files of `folder` (ending in "\") in the engine's order
// (ListFolder), empties lstNewFileNames and updates FileCount and the count label. The list and
// the reload after an undo both show a folder this way.
void ShowFolderFiles(Engine& e, const std::string& folder);

// The first entry of a tree copy that could not be made, and why.
struct CopyFailure {
  std::string path;  // the source entry (or folder that could not be read)
  win::FileStatus status;
};

// Copies a file, or a folder with everything in it, to `destination`; the entries of a folder
// keep their host names. Returns the number of entries of the copied tree (plus 1 when the top
// folder was created), or -1 when the source cannot be read or a single-file copy fails. The
// first entry that could not be copied goes into `failure` when given. `place` Checked is for a
// destination whose copies are checked against a list before they are relied on (see
// win::CopyFile).
int64_t CopyItem(Engine& e, const std::string& source, const std::string& destination,
                 CopyFailure* failure = nullptr, win::CopyPlace place = win::CopyPlace::Anywhere);
// Copies everything inside `source` into `destination` (both ending in "\"), subfolders after
// the files of each level; returns the number of entries met.
int64_t CopyFolderContents(Engine& e, const std::string& source, const std::string& destination);
// Removes `folder` with everything in it, read-only and hidden entries included; links are
// removed as links. What cannot be removed stays.
void DeleteFolderTree(Engine& e, const std::string& folder);

}  // namespace engine
