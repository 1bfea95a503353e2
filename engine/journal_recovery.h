// What happens to a journal: a pass about to start refuses while an older one waits, and at
// start-up a pass that was cut off is offered back to the user before anything else runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine_fwd.h"
#include "engine/rename_journal.h"
#include "platform/files/state_files.h"

namespace engine {

// For a rename or undo about to start with `lock` taken: false, after saying why, when another
// process is renaming (the lock is busy), when the lock cannot be made (`unwritten` is said: no
// journal could be written either) or an older journal waits to be recovered.
bool MayStartJournaledPass(const win::StateLock& lock, const std::string& unwritten);

// How far a cut-off rename got, read from the disk: the folder as it is now and, per pair of the
// plan, whether the file carries its new name.
struct RenameProgress {
  std::string folderNow;  // "" when neither the old nor the new folder exists
  // Why the folder cannot be reached now (a dropped mount, an unplugged device) when folderNow
  // is ""; ok when it is gone.
  win::FileStatus unreachable;
  bool folderMoved = false;
  std::vector<bool> renamed;
  int64_t renamedCount = 0;
};
RenameProgress ReadRenameProgress(const Journal& journal);

enum class Recovery {
  Nothing,      // no journal
  Busy,         // the journal belongs to a pass still running in another process
  Damaged,      // set aside, nothing touched
  FolderGone,   // nothing touched; the journal set aside
  Unreachable,  // the folder cannot be reached now: nothing touched, the journal waits
  Restored,     // the old names (or the backup) are back, every one
  Partly,       // some could not be put back; the report names them
  Kept,         // the user answered No
};

// At start-up, before the main window is used: when a journal is found, asks the question of
// the cut-off pass in a Yes/No box, puts the old names back on Yes, reports, and removes the
// journal. A damaged journal or a vanished folder is reported and nothing is touched.
Recovery RecoverInterruptedPass(Engine& e);

// The question RecoverInterruptedPass would ask now; "" when it would ask none (no journal, the
// journal of a live pass, a damaged one, a folder that has gone). Lets a face that must read the
// answer before acting ask it first.
std::string PendingRecoveryQuestion();

// True while a journal waits or a pass runs in some process: the backup folder may hold the only
// copy of that pass's files, so it is not cleaned.
bool BackupInUse();

// The question asked for a journal; texts of the system.
std::string RecoveryQuestion(const Journal& journal, const RenameProgress& progress);

}  // namespace engine
