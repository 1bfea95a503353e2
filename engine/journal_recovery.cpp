#include "engine/journal_recovery.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/backup_manifest.h"
#include "engine/engine.h"
#include "engine/folder_items.h"
#include "engine/folder_paths.h"
#include "engine/rename_command.h"
#include "engine/rename_pass.h"
#include "engine/undo.h"
#include "engine/undo_record.h"
#include "platform/controls/ui_services.h"
#include "platform/files/files.h"

namespace engine {
namespace {

// A report names at most this many files; the rest are counted.
constexpr std::size_t kNamedInReport = 20;

std::string Shown(const std::string& folder) {
  return DisplayFolder(folder);
}

std::unordered_set<std::string> ExactNames(const std::string& folder) {
  std::vector<FolderItem> items;
  (void)ReadFolderItems(folder, items);
  std::unordered_set<std::string> names;
  names.reserve(items.size());
  for (FolderItem& item : items) names.insert(std::move(item.name));
  return names;
}

// The temporary names of a journal's cycles.
std::unordered_set<std::string> Temporaries(const Journal& journal) {
  std::unordered_set<std::string> names;
  for (const RenamePair& pair : journal.pairs)
    if (pair.parked) names.insert(pair.to);
  return names;
}

// The files a rename journal moves: each of its renames but those from a temporary name.
std::size_t FilesOf(const Journal& journal) {
  const std::unordered_set<std::string> temporaries = Temporaries(journal);
  std::size_t files = 0;
  for (const RenamePair& pair : journal.pairs)
    if (!temporaries.contains(pair.from)) ++files;
  return files;
}

bool AskYesNo(const std::string& question) {
  return vb::MsgBox(question, vb::vbYesNo + vb::vbQuestion, kInfoTitle) == vb::vbYes;
}

// A journal that cannot be acted on is kept for the user to look at, under a name that no longer
// stops the next pass. A record set aside earlier keeps its name: it may be the only account of
// a folder left half renamed, so the next one takes the first free number after it.
std::string FreeAsideName() {
  std::string name = kAsideJournalName;
  for (int n = 2; win::StateFileExists(name); ++n)
    name = kAsideJournalName + ("." + std::to_string(n));
  return name;
}

// Returns the path of the record set aside, for the message that names it.
std::string SetJournalAside() {
  const std::string name = FreeAsideName();
  if (!win::SetStateFileAside(kJournalName, name).ok()) RemoveJournal();
  return win::StateFolder() + "/" + name;
}

struct Unrestored {
  std::vector<std::string> lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
  std::string Text() const {
    std::string text;
    for (std::size_t i = 0; i < lines.size() && i < kNamedInReport; ++i)
      text.append("\n").append(lines[i]);
    if (lines.size() > kNamedInReport)
      text.append("\n... and ")
          .append(std::to_string(lines.size() - kNamedInReport))
          .append(" more");
    return text;
  }
};

// Puts the names back in reverse order of the pass, so that a name a later file took is free
// again by the time the earlier file needs it. Nothing is ever replaced.
Recovery PutNamesBack(const Journal& journal, const RenameProgress& progress) {
  Unrestored missing;
  const std::string& folder = progress.folderNow;
  for (std::size_t i = journal.pairs.size(); i-- > 0;) {
    const RenamePair& pair = journal.pairs[i];
    if (!progress.renamed[i]) continue;
    if (!win::RestoreEntryName(folder + pair.to, folder + pair.from).ok())
      missing.Add(pair.to + " (could not become " + pair.from + ")");
  }
  (void)win::FlushFolder(folder);
  // A file of the plan that is under neither name was moved or removed by someone else. (The
  // rename from a temporary name is the second of its file, which its parked one stands for.)
  const std::unordered_set<std::string> names = ExactNames(folder);
  const std::unordered_set<std::string> temporaries = Temporaries(journal);
  for (const RenamePair& pair : journal.pairs)
    if (!temporaries.contains(pair.from) && !names.contains(pair.from) && !names.contains(pair.to))
      missing.Add(pair.from + " (gone)");

  bool folderBack = true;
  if (progress.folderMoved) {
    folderBack =
        win::RenameEntry(DisplayFolder(journal.renamedFolder), DisplayFolder(journal.folder)).ok();
    (void)win::FlushFolder(ParentFolder(journal.folder));
  }
  const std::string shownFolder = Shown(folderBack ? journal.folder : journal.renamedFolder);
  if (missing.lines.empty() && folderBack) {
    Inform("The old names are back in " + shownFolder + ".");
    return Recovery::Restored;
  }
  std::string text = "The old names are back in " + shownFolder;
  if (!missing.lines.empty())
    text += ", except for " + std::to_string(missing.lines.size()) + " files:" + missing.Text();
  else
    text += ".";
  if (!folderBack)
    text += "\nThe folder keeps its new name: " + Shown(journal.folder) + " is taken.";
  if (journal.backup) text += "\nThe backup in c:\\windows\\temp\\corvane\\backup holds them all.";
  Inform(text);
  return Recovery::Partly;
}

// The folder is kept as the pass left it, but a cycle cut off half way round is put back as it
// was: its parked file is not left under its temporary name, where no list shows it, and its
// name is free only once the renames after it in the cycle are undone. Renames are undone from
// the cycle's last back to its first, as the whole recovery goes.
void PutCutCyclesBack(const Journal& journal, const RenameProgress& progress) {
  const std::string& folder = progress.folderNow;
  std::unordered_map<std::string, std::size_t> onFrom;  // temporary name -> the rename from it
  for (std::size_t i = 0; i < journal.pairs.size(); ++i)
    if (!journal.pairs[i].parked) onFrom.emplace(journal.pairs[i].from, i);
  for (std::size_t p = 0; p < journal.pairs.size(); ++p) {
    const RenamePair& parked = journal.pairs[p];
    if (!parked.parked || !progress.renamed[p] || !win::FileExists(folder + parked.to)) continue;
    const auto on = onFrom.find(parked.to);
    const std::size_t last = on != onFrom.end() ? on->second : p;
    for (std::size_t i = last + 1; i-- > p;) {
      const RenamePair& pair = journal.pairs[i];
      if (progress.renamed[i]) (void)win::RestoreEntryName(folder + pair.to, folder + pair.from);
    }
  }
  (void)win::FlushFolder(folder);
}

// A folder that is only out of reach (a card unplugged, a server offline) is not gone: its
// journal stays, and stops new passes as any waiting journal does, until the folder is back.
Recovery KeepWaiting(const std::string& what, const std::string& folder,
                     const win::FileStatus& why) {
  Inform(what + Shown(folder) + " was interrupted, but the folder cannot be reached now (" +
         win::DescribeStatus(why) +
         "). Nothing was changed; the record waits. Connect the drive again, then recover: "
         "restart Corvane or run \"corvane recover\".");
  return Recovery::Unreachable;
}

Recovery RecoverRename(const Journal& journal) {
  const RenameProgress progress = ReadRenameProgress(journal);
  if (progress.folderNow.empty() && !progress.unreachable.ok())
    return KeepWaiting("The last renaming of ", journal.folder, progress.unreachable);
  if (progress.folderNow.empty()) {
    const std::string aside = SetJournalAside();
    Inform("The last renaming of " + Shown(journal.folder) +
           " was interrupted, but the folder is no longer there. Nothing was changed; the record "
           "is kept as " +
           aside + ".");
    return Recovery::FolderGone;
  }
  if (!AskYesNo(RecoveryQuestion(journal, progress))) {
    PutCutCyclesBack(journal, progress);
    RemoveJournal();
    return Recovery::Kept;
  }
  const Recovery result = PutNamesBack(journal, progress);
  // A backed-up pass removed the undo record of the backup it replaced; a record there now is
  // this pass's own, and it describes names that are no longer there.
  if (journal.backup) RemoveUndoRecord();
  RemoveJournal();
  return result;
}

// The undo may have removed the folder itself before it was cut off; only a vanished parent
// leaves nothing to restore into. `why` tells a parent out of reach from one that is gone.
bool UndoFolderGone(const Journal& journal, win::FileStatus* why = nullptr) {
  const UndoRecord undo = UndoFromJournal(journal);
  bool folder = false;
  const win::FileStatus found = win::Probe(DisplayFolder(ParentFolder(undo.folderBefore)), &folder);
  if (why != nullptr && !found.ok() && !win::NamesNothing(found)) *why = found;
  return !(found.ok() && folder);
}

Recovery RecoverUndo(Engine& e, const Journal& journal) {
  const UndoRecord undo = UndoFromJournal(journal);
  if (win::FileStatus why; UndoFolderGone(journal, &why) && !why.ok())
    return KeepWaiting("The last undo of ", journal.folder, why);
  if (UndoFolderGone(journal)) {
    const std::string aside = SetJournalAside();
    Inform("The last undo of " + Shown(journal.folder) +
           " was interrupted, but its folder is no longer there. Nothing was changed; the record "
           "is kept as " +
           aside + ".");
    return Recovery::FolderGone;
  }
  if (!AskYesNo(RecoveryQuestion(journal, {}))) {
    RemoveJournal();
    return Recovery::Kept;
  }
  Recovery result = Recovery::Partly;
  if (!TreeHolds(kBackupFolder, undo.backup)) {
    RemoveUndoRecord();
    Inform("Backup Incomplete - No Files Restored!");
  } else if (int64_t trashed = 0; !RestoreFromBackup(e, undo, true, trashed)) {
    Inform("Undo Incomplete - The Backup Still Holds Your Files!");
  } else {
    RemoveUndoRecord();
    Inform(Shown(journal.folder) + " is restored from the backup.");
    result = Recovery::Restored;
  }
  RemoveJournal();
  return result;
}

}  // namespace

bool MayStartJournaledPass(const win::StateLock& lock, const std::string& unwritten) {
  if (lock.Busy()) {
    Inform("Another Corvane Is Renaming - Try Again When It Has Finished!");
    return false;
  }
  // No lock can be made where no journal can be written either. A lock only looked at is
  // missing where no Corvane has renamed yet.
  if (!lock.Held() && !lock.Absent()) {
    Inform(unwritten);
    return false;
  }
  if (win::StateFileExists(kJournalName)) {
    Inform(
        "An Interrupted Renaming Waits - Restart Corvane Or Run \"corvane recover\" To Recover "
        "It!");
    return false;
  }
  return true;
}

// True when `folder` is there now; a lookup that failed for another reason than a missing entry
// is kept in `unreachable`.
bool FolderIsThere(const std::string& folder, win::FileStatus& unreachable) {
  bool isFolder = false;
  const win::FileStatus found = win::Probe(DisplayFolder(folder), &isFolder);
  if (!found.ok() && !win::NamesNothing(found) && unreachable.ok()) unreachable = found;
  return found.ok() && isFolder;
}

RenameProgress ReadRenameProgress(const Journal& journal) {
  RenameProgress progress;
  if (FolderIsThere(journal.folder, progress.unreachable)) {
    progress.folderNow = journal.folder;
  } else if (!journal.renamedFolder.empty() &&
             FolderIsThere(journal.renamedFolder, progress.unreachable)) {
    progress.folderNow = journal.renamedFolder;
    progress.folderMoved = true;
  } else {
    return progress;
  }
  progress.unreachable = {};
  // Replayed backwards as the restore goes: a pair is renamed when its new name is there and
  // its old one is free once the later pairs have given theirs back. A cycle that has gone all
  // the way round holds the names it began with; the rename from a temporary name is done only
  // when the parked file itself holds its new name.
  std::unordered_set<std::string> names = ExactNames(progress.folderNow);
  std::unordered_map<std::string, win::EntryId> parked;
  for (const RenamePair& pair : journal.pairs)
    if (pair.parked) parked.emplace(pair.to, pair.file);
  progress.renamed.assign(journal.pairs.size(), false);
  for (std::size_t i = journal.pairs.size(); i-- > 0;) {
    const RenamePair& pair = journal.pairs[i];
    if (!names.contains(pair.to) || names.contains(pair.from)) continue;
    if (const auto found = parked.find(pair.from); found != parked.end()) {
      win::EntryId now;
      if (!win::GetEntryId(progress.folderNow + pair.to, now) || !(now == found->second)) continue;
    }
    progress.renamed[i] = true;
    if (!parked.contains(pair.from)) ++progress.renamedCount;
    names.erase(pair.to);
    names.insert(pair.from);
  }
  return progress;
}

std::string RecoveryQuestion(const Journal& journal, const RenameProgress& progress) {
  if (journal.kind == Journal::Kind::Undo)
    return "The last undo of " + Shown(journal.folder) +
           " was interrupted. Finish restoring it from the backup?";
  return "The last renaming of " + Shown(journal.folder) +
         " was interrupted: " + std::to_string(progress.renamedCount) + " of " +
         std::to_string(FilesOf(journal)) + " files were renamed. Put the old names back?";
}

std::string PendingRecoveryQuestion() {
  win::StateLock lock(kJournalLockName, win::StateLock::Use::ToLook);
  Journal journal;
  if (!(lock.Held() || lock.Absent()) || ReadJournal(journal) != JournalFound::Whole) return "";
  if (journal.kind == Journal::Kind::Undo)
    return UndoFolderGone(journal) ? "" : RecoveryQuestion(journal, {});
  const RenameProgress progress = ReadRenameProgress(journal);
  return progress.folderNow.empty() ? "" : RecoveryQuestion(journal, progress);
}

bool BackupInUse() {
  win::StateLock lock(kJournalLockName, win::StateLock::Use::ToLook);
  return !(lock.Held() || lock.Absent()) || win::StateFileExists(kJournalName);
}

Recovery RecoverInterruptedPass(Engine& e) {
  // Without a journal there is nothing to lock for: a start-up leaves no state file behind. A
  // journal that appears after this look belongs to a pass that is running.
  if (!win::StateFileExists(kJournalName)) return Recovery::Nothing;
  win::StateLock lock(kJournalLockName);
  if (!win::StateFileExists(kJournalName)) return Recovery::Nothing;
  if (!lock.Held()) return Recovery::Busy;
  Journal journal;
  switch (ReadJournal(journal)) {
    case JournalFound::None:
      return Recovery::Nothing;
    case JournalFound::Damaged: {
      const std::string aside = SetJournalAside();
      Inform(
          "The record of an interrupted renaming is damaged. Nothing was changed; it is kept as " +
          aside + ".");
      return Recovery::Damaged;
    }
    case JournalFound::Whole:
      break;
  }
  return journal.kind == Journal::Kind::Undo ? RecoverUndo(e, journal) : RecoverRename(journal);
}

}  // namespace engine
