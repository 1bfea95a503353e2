// The backup made before a rename: a complete copy of the source folder in the backup folder.
#pragma once

#include <string>
#include <vector>

#include "engine/engine_fwd.h"
#include "engine/rename_state.h"

namespace engine {

// Where a new backup is built, beside the backup folder, until it is complete.
inline constexpr const char* kBackupStagingFolder = "c:\\windows\\temp\\corvane\\backup.new\\";

// Copies `source` (ending in "\") into the backup folder and fills `manifest` with every entry of
// the source tree. Returns "" when the backup is complete, else the line that tells the user
// which entry could not be copied and why; the previous backup and its undo are then unchanged.
std::string MakeBackup(Engine& e, const std::string& source, std::vector<BackupEntry>& manifest);

}  // namespace engine
