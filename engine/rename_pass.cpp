#include "engine/rename_pass.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/backup_manifest.h"
#include "engine/compose_name.h"
#include "engine/engine.h"
#include "engine/file_list.h"
#include "engine/folder_paths.h"
#include "engine/journal_recovery.h"
#include "engine/make_backup.h"
#include "engine/rename_command.h"
#include "engine/rename_journal.h"
#include "engine/rename_plan.h"
#include "engine/undo_record.h"
#include "platform/files/files.h"
#include "platform/files/state_files.h"
#include "settings/app_settings.h"

namespace engine {
namespace {

struct PassResult {
  int64_t kept = 0;
  int64_t renamed = 0;
  std::vector<BackupEntry> produced;
};

// A renamed file as the rename left it: its new name with the size and write time that it had
// under its old name, so that undo can tell it from a file edited or saved after the rename.
BackupEntry Produced(std::string name, const std::string& oldName,
                     const std::vector<BackupEntry>& manifest) {
  BackupEntry entry{std::move(name), false, -1, 0};
  if (const BackupEntry* before = Find(manifest, oldName)) {
    entry.size = before->size;
    entry.lastWrite = before->lastWrite;
  }
  return entry;
}

bool ByName(const BackupEntry& a, const BackupEntry& b) {
  return a.relativePath < b.relativePath;
}

// The renames of the plan, as the journal records them: a name built from outside input (tags,
// dates, options) must stay a plain name in this folder, and a name equal to the current one
// needs no rename.
std::vector<RenamePair> PlannedRenames(const std::vector<PlannedName>& plan) {
  std::vector<RenamePair> pairs;
  pairs.reserve(plan.size());
  for (const PlannedName& entry : plan) {
    if (entry.excluded || entry.name == entry.current || !win::IsValidName(entry.name)) continue;
    std::string stored = StoredName(entry.name);
    if (stored != entry.current) pairs.push_back({entry.current, std::move(stored)});
  }
  return pairs;
}

// Carries the plan out in list order; the rename itself never replaces an existing file. Only a
// pass with a backup keeps what it produced, for its undo.
PassResult RenameFiles(Engine& e, const std::vector<PlannedName>& plan, bool backup,
                       const std::vector<BackupEntry>& manifest) {
  RenameState& st = e.state;
  PassResult result;
  std::vector<std::pair<int64_t, const PlannedName*>> done;  // list position, entry
  win::FolderRenames renames(st.SourceFolder);
  for (std::size_t i = 0; i < plan.size(); ++i) {
    const PlannedName& entry = plan[i];
    st.FilePos = static_cast<int64_t>(i) + 1;
    if (entry.excluded) continue;
    (void)e.ui.prgBar1.SetValue(static_cast<float>(double(st.FilePos) * st.ProgressStep));
    if (entry.name == entry.current) continue;
    if (!win::IsValidName(entry.name) || !renames.Rename(entry.current, entry.name).ok()) {
      ++result.kept;
      st.KeptAt.push_back(st.FilePos);
      continue;
    }
    done.emplace_back(st.FilePos, &entry);
  }
  // A file whose new name another program took meanwhile in another letter case has its old
  // name back: it kept its name.
  const std::vector<std::string> back = renames.Finish();
  const std::unordered_set<std::string> givenBack(back.begin(), back.end());
  for (const auto& [position, entry] : done) {
    if (givenBack.count(entry->current) != 0) {
      ++result.kept;
      st.KeptAt.push_back(position);
      continue;
    }
    ++result.renamed;
    if (backup)
      result.produced.push_back(Produced(StoredName(entry->name), entry->current, manifest));
  }
  (void)e.ui.prgBar1.SetValue(0);
  // A name refused because a date or tag held text no file name may hold kept its old name.
  result.kept += st.MetadataRejectedCount;
  std::sort(result.produced.begin(), result.produced.end(), ByName);
  return result;
}

// The final report: the usual texts when every file was renamed, else how many kept their
// names, and whether the folder rename failed. A pass that renamed no file says so first.
std::string ResultText(bool folderAsked, bool folderRenamed, const PassResult& pass) {
  const bool none = pass.renamed == 0;
  std::string text = none                           ? "No Files Renamed!"
                     : folderAsked && folderRenamed ? "Files and Source Folder Renamed!"
                                                    : "Files Renamed!";
  const int64_t kept = pass.kept;
  if (kept == 1) text.append(" 1 File Kept Its Name.");
  if (kept > 1) text.append(" ").append(std::to_string(kept)).append(" Files Kept Their Names.");
  if (folderAsked && !folderRenamed) text.append(" Source Folder Not Renamed!");
  if (folderAsked && folderRenamed && none) text.append(" Source Folder Renamed!");
  return text;
}

void OfferUndo(Engine& e, std::vector<BackupEntry> manifest, PassResult& pass,
               const std::string& before, const std::string& after, bool folderRenamed) {
  UndoRecord& undo = e.state.Undo;
  undo.available = true;
  undo.folderBefore = before;
  undo.folderAfter = after;
  undo.folderRenamed = folderRenamed;
  undo.backup = std::move(manifest);
  undo.produced = std::move(pass.produced);
  ShowUndoOffer(e.ui, DisplayFolder(RealFolderPath(after)));
  // The window offers the undo from memory even when the record cannot be written; only
  // `corvane undo` from another process needs it.
  (void)WriteUndoRecord(undo);
}

}  // namespace

void RunRename(Engine& e) {
  RenameState& st = e.state;
  MainControls& ui = e.ui;
  st.WorkName = ui.txtMasterName.Text();
  st.FilePos = 0;
  CounterSetup(e);

  // Held until the pass has ended, so that no other Corvane takes this pass's journal for the
  // journal of one that was cut off.
  win::StateLock lock(kJournalLockName);
  if (!MayStartJournaledPass(lock, kJournalNotWritten)) {
    ResetAfterCommand(e);
    return;
  }
  const bool backup = e.settings.DoBackup == "Yes";
  std::vector<BackupEntry> manifest;
  if (backup) {
    const std::string failure = MakeBackup(e, ui.txtPath.Text() + "\\", manifest);
    if (!failure.empty()) {
      ui.lblStatus.SetCaption("Ready...");
      Inform("Backup Failed - No Files Renamed!\n" + failure);
      ResetAfterCommand(e);
      return;
    }
  }

  ui.lblStatus.SetCaption("Renaming...");
  Repaint(e);
  st.SourceFolder = ui.txtPath.Text() + "\\";
  // The journal and the undo keep the folder as the host spells it: the folder an undo or a
  // recovery brings back gets its own name again, not the lowered one of the path box.
  const std::string folder = RealFolderPath(st.SourceFolder);
  const std::vector<PlannedName> plan = ComposePlan(e, WalkLimit(st.SourceFolder, st.FileCount));
  const bool folderAsked = st.RenameFolderChoice == 1;
  const std::string parent = ParentFolder(folder);
  const std::string folderName = NewFolderName(st.WorkName);
  const std::string renamed = parent + folderName + "\\";

  Journal journal{
      Journal::Kind::Rename, folder, folderAsked ? renamed : std::string(), backup, manifest,
      PlannedRenames(plan),  {}};
  if (!WriteJournal(journal).ok()) {
    ui.lblStatus.SetCaption("Ready...");
    Inform(kJournalNotWritten);
    ResetAfterCommand(e);
    return;
  }
  PassResult pass = RenameFiles(e, plan, backup, manifest);
  // A report of success means the new names are on the disk.
  (void)win::FlushFolder(folder);

  if (folderAsked) {
    st.OriginalFolder = st.SourceFolder;
    (void)ui.dir1.SetPath(DisplayFolder(parent));
    st.WorkName = folderName;
    const bool ok = !parent.empty() && win::IsValidName(st.WorkName) &&
                    win::RenameEntry(DisplayFolder(folder), DisplayFolder(renamed)).ok();
    if (ok) (void)win::FlushFolder(parent);
    st.FolderRenamed.assign(1, ok ? '1' : '0');
    if (backup) OfferUndo(e, std::move(manifest), pass, folder, ok ? renamed : folder, ok);
    // A folder that kept its name is shown again, so the list does not stay on the parent.
    (void)ui.dir1.SetPath(DisplayFolder(ok ? renamed : folder));
    st.CounterOffset = 0;
    ui.lblStatus.SetCaption("Ready...");
    Inform(ResultText(true, ok, pass));
    RemoveJournal();
    return;
  }

  if (backup) OfferUndo(e, std::move(manifest), pass, folder, folder, false);
  st.FolderRenamed.assign(1, '0');
  ui.lblStatus.SetCaption("Ready...");
  Inform(ResultText(false, false, pass));
  RemoveJournal();
  ResetAfterCommand(e);
}

}  // namespace engine
