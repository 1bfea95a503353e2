#include "engine/undo.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/backup_manifest.h"
#include "engine/engine.h"
#include "engine/file_list.h"
#include "engine/filtering.h"
#include "engine/folder_items.h"
#include "engine/folder_paths.h"
#include "engine/journal_recovery.h"
#include "engine/rename_command.h"
#include "engine/rename_journal.h"
#include "engine/rename_pass.h"
#include "engine/undo_record.h"
#include "platform/files/files.h"
#include "platform/files/state_files.h"

namespace engine {
namespace {

// What undo may remove from a folder because the backup holds a copy of it: entries of the
// backup, and (at the top) the files that the rename produced from backed-up files, each only
// while it is as the rename left it. A file edited since then, or a new one saved under a
// known name, has another size or write time and is kept.
struct Known {
  const std::vector<BackupEntry>* backup = nullptr;
  const std::vector<BackupEntry>* produced = nullptr;
};

bool Matches(const BackupEntry* entry, const FolderItem& item) {
  if (!entry || entry->folder != item.folder) return false;
  return item.folder || (entry->size == item.size && entry->lastWrite == item.lastWrite);
}

bool IsKnown(const Known& known, const std::string& relativePath, const FolderItem& item,
             bool top) {
  if (known.backup && Matches(Find(*known.backup, relativePath), item)) return true;
  return top && !item.folder && known.produced &&
         Matches(Find(*known.produced, relativePath), item);
}

// What clearing a folder did: how many entries went to the Trash, and whether an entry that
// the restore would overwrite is still there because it could not be moved.
struct Cleared {
  int64_t trashed = 0;
  bool blocked = false;
};

// Empties `folder` for the restore: what the backup can give back is deleted, everything else
// (files that appeared or changed after the rename) goes to the Trash.
void ClearForRestore(Engine& e, const std::string& folder, const std::string& prefix,
                     const Known& known, Cleared& cleared) {
  std::vector<FolderItem> items;
  if (!ReadFolderItems(folder, items)) return;
  std::vector<std::string> given;  // files the backup gives back, deleted together
  for (const FolderItem& item : items) {
    const std::string path = folder + item.name;
    const std::string relative = prefix + item.name;
    if (!IsKnown(known, relative, item, prefix.empty())) {
      if (win::MoveToTrash(path).ok()) {
        ++cleared.trashed;
      } else if (known.backup && Find(*known.backup, relative)) {
        cleared.blocked = true;
      }
    } else if (item.folder) {
      ClearForRestore(e, SubfolderPath(folder, item.name), relative + "\\", known, cleared);
      (void)win::RemoveFolder(path);
    } else {
      if (item.flagged) (void)win::SetAttributes(path, win::FILE_ATTRIBUTE_NORMAL);
      given.push_back(item.name);
    }
  }
  (void)win::DeleteFolderFiles(folder, given);
}

std::string TrashText(int64_t trashed) {
  if (trashed == 1)
    return "Undo Done - 1 File Added Or Changed After Renaming Was Moved To The Trash!";
  return "Undo Done - " + std::to_string(trashed) +
         " Files Added Or Changed After Renaming Were Moved To The Trash!";
}

bool HasEntries(const std::string& folder) {
  win::FileSearch search(folder, win::FILE_ATTRIBUTE_HIDDEN | win::FILE_ATTRIBUTE_SYSTEM |
                                     win::FILE_ATTRIBUTE_DIRECTORY);
  for (std::string name = search.Next(); !name.empty(); name = search.Next())
    if (name != "." && name != "..") return true;
  return false;
}

}  // namespace

bool RestoreFromBackup(Engine& e, const UndoRecord& undo, bool resuming, int64_t& trashed) {
  const Known known{&undo.backup, &undo.produced};
  Cleared cleared;
  ClearForRestore(e, undo.folderAfter, "", known, cleared);
  if (undo.folderRenamed) {
    (void)win::RemoveFolder(DisplayFolder(undo.folderAfter));
    // A folder that took the old name since then is not ours: its entries go to the Trash. When
    // an undo that was cut off is finished, what the old folder holds came from the backup.
    ClearForRestore(e, undo.folderBefore, "", resuming ? Known{&undo.backup, nullptr} : Known{},
                    cleared);
  }
  trashed = cleared.trashed;
  // The copy overwrites files of the same name, so it goes only into a folder holding nothing
  // but what the backup can give back.
  const bool clear = !cleared.blocked && (!undo.folderRenamed || !HasEntries(undo.folderBefore));
  if (clear) {
    (void)win::CreateFolder(DisplayFolder(undo.folderBefore), win::NameOrigin::Carried);
    // Every copy is written in place: nothing takes one for good without the record's check.
    // Here the restore checks sizes below; an undo cut off mid-copy is finished by clearing the
    // folder again, where a copy without the backup's size and write time goes to the Trash, and
    // the undo record stays until a restore has passed.
    (void)CopyItem(e, kBackupFolder, undo.folderBefore, nullptr, win::CopyPlace::Checked);
  }
  const bool restored = clear && TreeHolds(undo.folderBefore, undo.backup);
  // The restored copies and the folder's entries reach the disk before the journal goes, so
  // that a power cut after it finds the folder whole.
  (void)win::FlushFileSystem(undo.folderBefore);
  (void)win::FlushFolder(undo.folderBefore);
  if (undo.folderRenamed) (void)win::FlushFolder(ParentFolder(undo.folderBefore));
  return restored;
}

Journal UndoJournal(const UndoRecord& undo) {
  Journal journal;
  journal.kind = Journal::Kind::Undo;
  journal.folder = undo.folderBefore;
  journal.renamedFolder = undo.folderRenamed ? undo.folderAfter : std::string();
  journal.backup = true;
  journal.backupEntries = undo.backup;
  journal.produced = undo.produced;
  return journal;
}

UndoRecord UndoFromJournal(const Journal& journal) {
  UndoRecord undo;
  undo.available = true;
  undo.folderBefore = journal.folder;
  undo.folderRenamed = !journal.renamedFolder.empty();
  undo.folderAfter = undo.folderRenamed ? journal.renamedFolder : journal.folder;
  undo.backup = journal.backupEntries;
  undo.produced = journal.produced;
  return undo;
}

void frmMain_cmdUndoButton2_Click(Engine& e) {
  RenameState& st = e.state;
  MainControls& ui = e.ui;
  UndoRecord& undo = st.Undo;
  st.LastUndo = UndoOutcome::Refused;
  // While the confirmation is shown the folder must stay the one the preview lists.
  if (st.ConfirmState != 0) return;
  if (!undo.available) {
    ui.cmdUndoButton3.SetVisible(true);
    return;
  }
  // Held until the undo has ended, as the rename holds it.
  win::StateLock lock(kJournalLockName);
  if (!MayStartJournaledPass(lock, kUndoJournalNotWritten)) return;
  if (st.FileCount > 0) st.ProgressStep = 100.0 / double(st.FileCount);
  ui.lblStatus.SetCaption("Preparing Files...");
  Repaint(e);
  // Undo trusts the backup only while it still holds everything it held after the rename.
  if (!TreeHolds(kBackupFolder, undo.backup)) {
    WithdrawUndo(e);
    ui.cmdUndoButton3.SetVisible(true);
    ui.lblStatus.SetCaption("Ready...");
    Inform("Backup Incomplete - No Files Restored!");
    return;
  }
  // As for a rename: the journal and its folder are on the disk before the folder is touched, and
  // the restored folder before the journal goes (RestoreFromBackup).
  if (!WriteJournal(UndoJournal(undo)).ok()) {
    ui.lblStatus.SetCaption("Ready...");
    st.LastUndo = UndoOutcome::Failed;
    Inform(kUndoJournalNotWritten);
    return;
  }

  ui.lblStatus.SetCaption("Restoring Files From Backup...");
  Repaint(e);
  int64_t trashed = 0;
  const bool restored = RestoreFromBackup(e, undo, false, trashed);
  ui.lblStatus.SetCaption("Ready...");
  Repaint(e);
  if (!restored) {
    // Everything is still in the backup; a second undo can finish the restore.
    st.LastUndo = UndoOutcome::Failed;
    Inform("Undo Incomplete - The Backup Still Holds Your Files!");
    RemoveJournal();
    return;
  }
  ReloadAfterUndo(e);
  st.LastUndo = UndoOutcome::Done;
  // Files vanish from the folder on their way to the Trash; the user is told where they went.
  if (trashed > 0) Inform(TrashText(trashed));
  RemoveJournal();
}

void ReloadAfterUndo(Engine& e) {
  RenameState& st = e.state;
  MainControls& ui = e.ui;
  st.FilePos = 0;
  st.WorkName = ui.txtMasterName.Text();
  // The folder as the host spells it, not lowered: lowered it could name a case twin of it.
  std::string path =
      st.Undo.available ? DisplayFolder(RealFolderPath(st.Undo.folderBefore)) : ui.txtPath.Text();
  if (path.empty()) path = "c:\\";
  ui.txtPath.SetText(path);

  ShowFolderFiles(e, WithTrailingBackslash(path));
  // The list shows the folder under its own name, not the lowered one of the path box.
  (void)ui.dir1.SetPath(DisplayFolder(RealFolderPath(path)));
  WithdrawUndo(e);
  ui.cmdUndoButton3.SetVisible(true);
}

}  // namespace engine
