#include "engine/make_backup.h"

#include "engine/backup_manifest.h"
#include "engine/engine.h"
#include "engine/file_list.h"
#include "engine/folder_paths.h"
#include "engine/rename_command.h"
#include "engine/rename_pass.h"
#include "engine/undo_record.h"
#include "platform/files/copy_flush.h"
#include "platform/files/files.h"
#include "platform/files/state_files.h"

namespace engine {
namespace {

std::string Line(const char* what, const std::string& path, const win::FileStatus& status) {
  return std::string(what) + ": " + DisplayFolder(path) + " (" + win::Describe(status.error) + ")";
}

// The copy takes the backup folder's place in one step; the previous backup is then under the
// staging name, and only then is the undo that relied on it withdrawn.
win::FileStatus PutInPlace(Engine& e) {
  const std::string staging = DisplayFolder(kBackupStagingFolder);
  const std::string backup = DisplayFolder(kBackupFolder);
  const win::FileStatus placed = win::FolderExists(backup) ? win::ExchangeEntries(staging, backup)
                                                           : win::RenameEntry(staging, backup);
  if (!placed.ok()) return placed;
  // A record left behind by a run cut off just here would describe the previous backup; undo
  // checks the backup against the record's list before it relies on either.
  WithdrawUndo(e);
  e.ui.cmdUndoButton3.SetVisible(true);
  DeleteFolderTree(e, kBackupStagingFolder);
  return {};
}

}  // namespace

// The new backup is built beside the previous one and proved complete (every entry of the source
// tree in it with its size) before it replaces it, so a backup that fails (a full disk, a file
// that cannot be read) never costs the undo of the last rename.
std::string MakeBackup(Engine& e, const std::string& source, std::vector<BackupEntry>& manifest) {
  MainControls& ui = e.ui;
  ui.lblStatus.SetCaption("Preparing Files...");
  Repaint(e);
  if (!ListTree(source, manifest))
    return Line("Could Not Read", source, {win::FileError::AccessDenied, 0});

  // The windows folder lives under the user's data folder and may lack temp\ on a new
  // machine, so every level of the path is made.
  for (const char* level : {"c:\\windows", "c:\\windows\\temp", "c:\\windows\\temp\\corvane"})
    (void)win::CreateFolder(level);
  // What a run cut off while backing up left behind.
  DeleteFolderTree(e, kBackupStagingFolder);
  const win::FileStatus made = win::CreateFolder(DisplayFolder(kBackupStagingFolder));
  if (!made.ok()) return Line("Could Not Create", kBackupStagingFolder, made);

  ui.lblStatus.SetCaption("Backing Up Files To: c:\\windows\\temp\\corvane\\backup");
  Repaint(e);
  CopyFailure failure;
  win::FileStatus placed;
  bool holds = false;
  {
    // After a power cut the backup must still hold what undo will ask of it: its copies and
    // folders reach the disk before it takes the backup's place, and the place before the first
    // rename (the journal follows, then the renames). The disk writes the copy out while it is
    // made, and its last part while the copy is checked.
    win::CopyFlush flush(DisplayFolder(kBackupStagingFolder));
    // The staging folder is new and only this copy fills it; TreeHolds checks it before it is
    // used.
    (void)CopyItem(e, source, kBackupStagingFolder, &failure, win::CopyPlace::Checked);
    flush.CopyDone();
    holds = TreeHolds(kBackupStagingFolder, manifest);
    const win::FileStatus flushed = flush.Finished();
    if (holds) placed = flushed;
  }
  if (holds) {
    if (placed.ok()) placed = PutInPlace(e);
    if (placed.ok()) placed = win::FlushFolder("c:\\windows\\temp\\corvane");
    if (placed.ok()) return {};
  }
  // Half a copy is of no use to an undo and may hold the space a retry needs.
  DeleteFolderTree(e, kBackupStagingFolder);
  if (!failure.path.empty()) return Line("Could Not Copy", failure.path, failure.status);
  if (!placed.ok()) return Line("Could Not Replace", kBackupFolder, placed);
  return "Could Not Copy: " + DisplayFolder(source) + " (the copy does not match the folder)";
}

}  // namespace engine
