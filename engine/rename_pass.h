// The rename itself, after the user answered Yes: the verified backup, the rename of every file
// that is not excluded, the folder rename and the final report.
#pragma once

#include "engine/engine_fwd.h"

namespace engine {

// The one backup folder; it holds the copy made before the last rename with backup.
inline constexpr const char* kBackupFolder = "c:\\windows\\temp\\corvane\\backup\\";

void RunRename(Engine& e);

}  // namespace engine
