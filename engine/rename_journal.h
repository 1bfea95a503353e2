// The journal of a rename pass or an undo: its whole plan, written to the user's state folder
// before the first file is touched and removed once the report is shown. A journal found later
// means the pass was cut off; the disk itself tells how far it got.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/rename_state.h"
#include "platform/files/files.h"

namespace engine {

// One rename of the plan: names in the folder, byte for byte, as the folder holds them. A parked
// rename moves a file of a cycle to its temporary name (`to`); `file` tells that file from the
// others, so that a recovery can tell a cycle not yet begun from one gone all the way round,
// whose names are the same. A later rename from the temporary name gives it its new name.
struct RenamePair {
  std::string from;
  std::string to;
  bool parked = false;
  win::EntryId file{};
};

struct Journal {
  enum class Kind { Rename, Undo };
  Kind kind = Kind::Rename;
  // The source folder before the pass, ending in "\".
  std::string folder;
  // Rename: the folder's new path when its rename is asked for; undo: the renamed folder it
  // restores from. Ends in "\"; empty when the folder keeps its name.
  std::string renamedFolder;
  bool backup = false;
  std::vector<BackupEntry> backupEntries;  // sorted by relative path
  // Rename: every rename in the order the pass runs them.
  std::vector<RenamePair> pairs;
  // Undo: the files the rename gave their new names, as UndoRecord keeps them.
  std::vector<BackupEntry> produced;
};

// The state file names: the journal, where one that cannot be recovered is set aside, and the lock
// that the process renaming holds for as long as its journal is live.
inline constexpr const char* kJournalName = "journal";
inline constexpr const char* kAsideJournalName = "journal.unrecovered";
inline constexpr const char* kJournalLockName = "journal.lock";

// What a rename and an undo say when their journal cannot be written.
inline constexpr const char* kJournalNotWritten = "Journal Not Written - No Files Renamed!";
inline constexpr const char* kUndoJournalNotWritten = "Journal Not Written - No Files Restored!";

// Journals are written in format 2; one of format 1, left by an older Corvane (its renames have
// no parked ones), is still read.
std::string EncodeJournal(const Journal& journal);
// False when `bytes` is not one whole, undamaged journal; `journal` may then hold part of what was
// read, and is not to be used.
bool DecodeJournal(std::string_view bytes, Journal& journal);

// Writes the journal whole, flushed to disk, before the caller touches a file.
win::FileStatus WriteJournal(const Journal& journal);

// A rename as the journal records it, read where it is held.
struct RenamePairView {
  std::string_view from;
  std::string_view to;
  bool parked = false;
  win::EntryId file{};
};
// The renames of a journal, `count` of them, pair `i` read by `at(i)`.
struct JournalPairs {
  std::size_t count = 0;
  std::function<RenamePairView(std::size_t)> at;
};
// The same journal with `pairs` for its renames (journal.pairs is not read): a pass of a million
// renames is recorded from its own steps, not copied first.
win::FileStatus WriteJournal(const Journal& journal, const JournalPairs& pairs);
enum class JournalFound { None, Whole, Damaged };
JournalFound ReadJournal(Journal& journal);
void RemoveJournal();

}  // namespace engine
