// Undo of the last rename made with a backup.
#pragma once

#include "engine/engine_fwd.h"

namespace engine {

// Restores the folder of the last backed-up rename from the backup, while that backup is
// complete; entries that the backup holds no copy of, and files changed since the rename, go to
// the Trash, never deleted. Does nothing while the confirmation is shown.
void frmMain_cmdUndoButton2_Click(Engine& e);
// Reloads the lists from the restored folder and withdraws the undo offer.
void ReloadAfterUndo(Engine& e);

}  // namespace engine
