// A rename pass as one value: what happens to every entry of the list, and the renames that do
// it, in the order they run. It is made once, when the preview is built; the preview shows it,
// Yes carries it out unchanged, and the journal records its steps before the first of them runs.
#pragma once

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_fwd.h"
#include "platform/files/files.h"

namespace engine {

struct FolderListing;

// What the pass does with an entry; every outcome but Rename keeps the file's name.
enum class EntryOutcome {
  Rename,
  Excluded,        // selected in the list of current names
  Unchanged,       // the new name is the current one
  Unusable,        // no file may hold the new name
  SameNameInPass,  // an entry before it in the list gets the same name
  HeldOutside,     // a folder, a link, a hidden file or a file the list does not hold has it
  HeldByKept,      // an entry that keeps its own name holds it
  Gone,            // the file is no longer in the folder
  Failed,          // the rename was tried and did not happen
};
// Why an entry keeps its name, as the preview and the reports say it ("" for Rename).
const char* OutcomeReason(EntryOutcome outcome);
// True for the outcomes that keep a name against what the options asked for: all but Rename,
// Excluded and Unchanged.
bool KeptAgainstOptions(EntryOutcome outcome);

struct PassEntry {
  std::string current;  // the entry of the list, byte for byte
  std::string name;     // the new name as composed; the current one for an excluded entry
  bool excluded = false;
  EntryOutcome outcome = EntryOutcome::Rename;
  // The name the entry will have (has, after the pass): the new name as the folder stores it
  // when it is renamed, else its current name.
  std::string Shown() const;
  // The same name as a part of the entry's own texts.
  std::string_view ShownView() const;
};

// A name of a step: one of the names its pass holds (an entry's current or new name, or one of
// the pass's step names), referred to rather than copied, and read as that string. A pass of a
// million renames so holds its names once.
class StepName {
 public:
  StepName() = default;
  explicit StepName(const std::string& name) : name_(&name) {}
  const std::string& str() const;
  operator const std::string&() const { return str(); }
  operator std::string_view() const { return str(); }

 private:
  const std::string* name_ = nullptr;
};
bool operator==(const StepName& a, std::string_view b);
std::ostream& operator<<(std::ostream& out, const StepName& name);
std::string operator+(const std::string& a, const StepName& b);

// One rename of the pass, names in the folder. A file in a cycle of new names (a swap) first
// moves to a temporary name of its own (`parked`), and from there to its new name last.
struct PassStep {
  StepName from;
  StepName to;
  std::size_t entry = 0;  // the entry it moves
  bool parked = false;    // `to` is the temporary name
  int64_t cycle = -1;     // the cycle of new names it belongs to, -1 for none
  win::EntryId file{};    // a parked file, as the journal records it
};

// The source folder's own rename, when the pass renames the folder too.
struct FolderRenamePlan {
  bool asked = false;
  std::string name;  // the new name (NewFolderName of the master name)
  EntryOutcome outcome = EntryOutcome::Rename;
  std::string reason;  // why the folder keeps its name; "" for Rename
};

// The steps refer to the pass's own names, so a pass is moved, never copied, and its entries
// are not added to once it is settled.
struct FolderPass {
  FolderPass() = default;
  FolderPass(FolderPass&&) = default;
  FolderPass& operator=(FolderPass&&) = default;
  FolderPass(const FolderPass&) = delete;
  FolderPass& operator=(const FolderPass&) = delete;

  std::string folder;  // SourceFolder, ending in "\"
  FolderRenamePlan folderRename;
  // In the order of lstCurFileNames: entries[i] is the list's entry i while the list shows this
  // pass (PassStep::entry and the preview's rows count on it; the list is loaded again after
  // the pass, and the pass is read by its entries from then on, never by list position).
  std::vector<PassEntry> entries;
  std::vector<PassStep> steps;  // in the order they run
  // The names of steps that no entry holds as it is: the temporary names, and the new names as
  // stored where they differ from the composed ones (trailing dots or blanks). A deque, so that
  // the steps' references stay good as it grows.
  std::deque<std::string> stepNames;
  // `name` as the pass keeps it for its steps.
  const std::string& Keep(std::string name);
  int64_t Count(EntryOutcome outcome) const;
  int64_t Renamed() const { return Count(EntryOutcome::Rename); }
  // The entries kept against the options (KeptAgainstOptions).
  int64_t Kept() const;
};

// Composes the new name of each entry of lstCurFileNames that the walk reaches (as many as
// `folder`, the listing of SourceFolder, holds ordinary files, at most FileCount) from FilePos and
// CounterOffset 0, advancing prgBar1; a selected entry is excluded. Then settles every entry's
// outcome against the names of `folder` with the rename's own case rule, and orders the renames
// so that each name is free before it is taken.
FolderPass MakeFolderPass(Engine& e, const FolderListing& folder);

// The outcomes and the steps of `pass` from its entries' new names (MakeFolderPass's second half).
void SettlePass(FolderPass& pass, const FolderListing& folder);

}  // namespace engine
