// Undo of the last rename made with a backup.
#pragma once

#include <cstdint>

#include "engine/engine_fwd.h"
#include "engine/rename_journal.h"
#include "engine/rename_state.h"

namespace engine {

// Restores the folder of the last backed-up rename from the backup, while that backup is
// complete; entries that the backup holds no copy of, and files changed since the rename, go to
// the Trash, never deleted. Does nothing while the confirmation is shown.
void frmMain_cmdUndoButton2_Click(Engine& e);
// Clears the folder of `undo` of what the backup can give back and copies the backup into it;
// true when the folder then holds every entry of the backup. `resuming` finishes an undo that
// was cut off, whose old folder may already hold copies from the backup.
// `trashed` is how many entries went to the Trash.
bool RestoreFromBackup(Engine& e, const UndoRecord& undo, bool resuming, int64_t& trashed);
// The journal of an undo, and the undo that a journal describes.
Journal UndoJournal(const UndoRecord& undo);
UndoRecord UndoFromJournal(const Journal& journal);
// Reloads the lists from the restored folder and withdraws the undo offer.
void ReloadAfterUndo(Engine& e);

}  // namespace engine
