// The source folder's own rename, planned with the pass: the preview says before Yes whether the
// folder will get its new name, and why not, as it says it of every file.
#pragma once

#include <string>

#include "engine/folder_pass.h"

namespace engine {

// What becomes of the folder `folder` (a path ending in "\", as the host spells it) renamed to
// `newName`: Rename, or Unusable (no usable name, a drive's root) or HeldOutside (an entry beside
// it has that name in some letter case), with the reason. The same name as now is a Rename that
// changes nothing, as before.
FolderRenamePlan PlanFolderRename(const std::string& folder, const std::string& newName);

// The reason a folder rename that was tried did not happen.
std::string FolderRenameFailure(const win::FileStatus& status);

}  // namespace engine
