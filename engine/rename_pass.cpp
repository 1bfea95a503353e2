#include "engine/rename_pass.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/backup_manifest.h"
#include "engine/carry_out_pass.h"
#include "engine/compose_name.h"
#include "engine/engine.h"
#include "engine/file_list.h"
#include "engine/folder_paths.h"
#include "engine/journal_recovery.h"
#include "engine/make_backup.h"
#include "engine/rename_command.h"
#include "engine/rename_journal.h"
#include "engine/rename_plan.h"
#include "engine/source_folder_plan.h"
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

// The renames of the pass, as the journal records them: in the order they run (pass_order.cpp),
// read from the steps themselves.
JournalPairs PairsOf(const FolderPass& pass) {
  return {pass.steps.size(), [&pass](std::size_t i) {
            const PassStep& step = pass.steps[i];
            return RenamePairView{step.from, step.to, step.parked, step.file};
          }};
}

// Carries the pass out as it was planned; the rename itself never replaces an existing file. Only
// a pass with a backup keeps what it produced, for its undo.
PassResult RenameFiles(Engine& e, FolderPass& pass, const std::string& folder, bool backup,
                       const std::vector<BackupEntry>& manifest) {
  PassResult result;
  const double total = double(std::max<std::size_t>(pass.steps.size(), 1));
  const bool shown = e.state.ListsShown;
  // The folder's last listing stands for its names while it is unchanged, and the pass's own
  // last reading of it is what the list is reloaded from afterwards.
  CarryOutPass(
      pass, folder,
      [&](std::size_t done) {
        (void)e.ui.prgBar1.SetValue(static_cast<float>(double(done) * 100.0 / total));
      },
      e.state.Listing, shown ? LastReading::Kept : LastReading::Dropped);
  for (const PassEntry& entry : pass.entries) {
    if (shown) e.ui.lstNewFileNames.AddItem(entry.ShownView());
    if (entry.outcome != EntryOutcome::Rename) continue;
    ++result.renamed;
    if (backup)
      result.produced.push_back(Produced(StoredName(entry.name), entry.current, manifest));
  }
  result.kept = pass.Kept();
  (void)e.ui.prgBar1.SetValue(0);
  std::sort(result.produced.begin(), result.produced.end(), ByName);
  return result;
}

// A report names at most this many of the files that kept their names; the rest are counted.
constexpr int64_t kKeptNamed = 5;

// The line of the final report that names the files that kept their names.
std::string KeptLine(const FolderPass& pass) {
  std::string line;
  int64_t named = 0;
  for (const PassEntry& entry : pass.entries) {
    if (!KeptAgainstOptions(entry.outcome)) continue;
    if (named == kKeptNamed) break;
    line.append(named == 0 ? "\nKept: " : ", ").append(entry.current);
    ++named;
  }
  const int64_t more = pass.Kept() - named;
  if (more > 0) line.append(" and ").append(std::to_string(more)).append(" more");
  return line;
}

// The final report: the usual texts when every file was renamed, else how many kept their
// names, which ones, and whether the folder rename failed. A pass that renamed no file says so
// first.
std::string ResultText(bool folderAsked, bool folderRenamed, const PassResult& pass,
                       const FolderPass& folderPass) {
  const bool none = pass.renamed == 0;
  std::string text = none                           ? "No Files Renamed!"
                     : folderAsked && folderRenamed ? "Files and Source Folder Renamed!"
                                                    : "Files Renamed!";
  const int64_t kept = pass.kept;
  if (kept == 1) text.append(" 1 File Kept Its Name.");
  if (kept > 1) text.append(" ").append(std::to_string(kept)).append(" Files Kept Their Names.");
  if (folderAsked && !folderRenamed) text.append(" Source Folder Not Renamed!");
  if (folderAsked && folderRenamed && none) text.append(" Source Folder Renamed!");
  const FolderRenamePlan& folder = folderPass.folderRename;
  if (folderAsked && !folderRenamed && !folder.reason.empty())
    text.append("\nThe source folder kept its name: ").append(folder.reason).append(".");
  return text + KeptLine(folderPass);
}

// The folder's rename as the preview planned it: a folder the preview said keeps its name is not
// tried (the renaming does what its preview showed); one that fails says why.
bool RenameSourceFolder(FolderPass& planned, const std::string& folder, const std::string& name,
                        const std::string& renamed) {
  FolderRenamePlan& plan = planned.folderRename;
  if (!plan.asked || plan.name != name) plan = PlanFolderRename(folder, name);
  if (plan.outcome != EntryOutcome::Rename) return false;
  const win::FileStatus status = win::RenameEntry(DisplayFolder(folder), DisplayFolder(renamed));
  if (status.ok()) return true;
  plan.outcome = EntryOutcome::Failed;
  plan.reason = FolderRenameFailure(status);
  return false;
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
  // The pass the user confirmed; a folder other than the one it was made for gets no rename.
  FolderPass& planned = st.Pass;
  if (FolderKey(planned.folder) != FolderKey(st.SourceFolder)) planned = FolderPass{};
  IdentifyParkedFiles(planned, folder);
  const bool folderAsked = st.RenameFolderChoice == 1;
  const std::string parent = ParentFolder(folder);
  const std::string folderName = NewFolderName(st.WorkName);
  const std::string renamed = parent + folderName + "\\";

  // The order that a power cut cannot break: the backup's copies and its place are on the disk
  // (MakeBackup); the journal is written, flushed and its folder flushed (WriteJournal) before
  // the first rename; the folder is flushed after the last rename, before the journal goes.
  // The journal, with its copy of the backup's list, is let go once it is on the disk.
  const bool journalWritten = [&] {
    const Journal journal{Journal::Kind::Rename,
                          folder,
                          folderAsked ? renamed : std::string(),
                          backup,
                          manifest,
                          {},
                          {}};
    return WriteJournal(journal, PairsOf(planned)).ok();
  }();
  if (!journalWritten) {
    ui.lblStatus.SetCaption("Ready...");
    Inform(kJournalNotWritten);
    ResetAfterCommand(e);
    return;
  }
  PassResult pass = RenameFiles(e, planned, folder, backup, manifest);
  // A report of success means the new names are on the disk.
  (void)win::FlushFolder(folder);

  if (folderAsked) {
    st.OriginalFolder = st.SourceFolder;
    (void)ui.dir1.SetPath(DisplayFolder(parent));
    st.WorkName = folderName;
    const bool ok = RenameSourceFolder(planned, folder, folderName, renamed);
    if (ok) (void)win::FlushFolder(parent);
    st.FolderRenamed.assign(1, ok ? '1' : '0');
    if (backup) OfferUndo(e, std::move(manifest), pass, folder, ok ? renamed : folder, ok);
    // A folder that kept its name is shown again, so the list does not stay on the parent.
    (void)ui.dir1.SetPath(DisplayFolder(ok ? renamed : folder));
    st.CounterOffset = 0;
    ui.lblStatus.SetCaption("Ready...");
    Inform(ResultText(true, ok, pass, planned));
    RemoveJournal();
    return;
  }

  if (backup) OfferUndo(e, std::move(manifest), pass, folder, folder, false);
  st.FolderRenamed.assign(1, '0');
  ui.lblStatus.SetCaption("Ready...");
  Inform(ResultText(false, false, pass, planned));
  RemoveJournal();
  if (!st.ListsShown) return;
  // The reload shows the folder under its own name, as the host spells it.
  if (ui.txtPath.Text() != DisplayFolder(folder)) ui.txtPath.SetText(DisplayFolder(folder));
  ResetAfterCommand(e);
}

}  // namespace engine
