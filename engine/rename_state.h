// The rename engine's working record: mode flags, counter state, confirmation state, the folder
// of the last pass and the undo data of the last backed-up rename. The main window owns one for
// the whole run and hands it to the engine with every call.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/folder_listing.h"
#include "engine/folder_pass.h"
#include "settings/app_settings.h"

namespace engine {

// One entry of a backup as it was taken: the path relative to the source folder ("x.txt",
// "s\y.txt"), whether it is a folder, its size in bytes and its last write time in file-time
// ticks (both 0 for folders).
struct BackupEntry {
  std::string relativePath;
  bool folder = false;
  long long size = 0;
  long long lastWrite = 0;
};

// What undo needs of the last rename made with a backup. It is kept apart from SourceFolder and
// txtPath, which later previews and folder moves overwrite, so that undo never clears a folder
// other than the one that was renamed.
struct UndoRecord {
  bool available = false;             // a complete backup of this rename exists
  std::string folderBefore;           // source folder before the rename, with trailing "\"
  std::string folderAfter;            // the same folder after the rename, with trailing "\"
  bool folderRenamed = false;         // the folder rename really happened
  std::vector<BackupEntry> backup;    // every entry of the backup, sorted by relativePath
  std::vector<BackupEntry> produced;  // files the rename gave their new names, sorted by name
};

// How the last undo ended: not started (nothing to undo, another pass holds the folder, the
// backup no longer matches), stopped by the file system, or done. The command line's exit status.
enum class UndoOutcome { Refused, Failed, Done };

// Counts are 64-bit so that a folder of a million entries is walked without overflow.
struct RenameState {
  std::string WorkName;
  std::string ExtensionPart;
  bool KeepOriginalExtension = true;
  bool ExtensionOnlyMode = false;
  bool FilterOnlyMode = false;
  int RenameFolderChoice = 0;
  int64_t FilePos = 0;
  double CounterBase = 1;
  int64_t CounterOffset = 0;
  std::string CounterText;
  std::string CounterPadding;
  int64_t FileCount = 0;
  int64_t ExcludedCount = 0;
  bool SongNameOnly = false;
  // Confirmation: 0 idle, 3 preview shown, 1 answered Yes, 2 answered Cancel.
  int ConfirmState = 0;
  bool BlinkOn = false;
  bool BlinkPhase = false;
  std::array<bool, 12> SavedEnabled{};
  // The options the preview was built with: Yes renames exactly what the preview showed, even
  // when the settings window changed an option while the confirmation was shown.
  AppSettings PreviewSettings;

  // The pass the preview showed; Yes carries out exactly this value, and afterwards it tells
  // what became of every entry.
  FolderPass Pass;
  // The last reading of the source folder, taken again while the folder is unchanged
  // (ListingOf): the list's, the preview's, or the rename pass's last.
  FolderListing Listing;
  // False in a face that shows no lists (the command line reads the pass itself): the new names
  // are not put in lstNewFileNames, and the folder's list is not loaded again after a rename.
  bool ListsShown = true;

  std::string SourceFolder;
  std::string OriginalFolder;
  std::string FolderRenamed;
  double ProgressStep = 0;

  UndoRecord Undo;
  UndoOutcome LastUndo = UndoOutcome::Refused;
};

}  // namespace engine
