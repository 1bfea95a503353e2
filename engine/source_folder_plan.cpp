#include "engine/source_folder_plan.h"

#include <vector>

#include "engine/compose_name.h"
#include "engine/folder_paths.h"
#include "engine/rename_plan.h"
#include "platform/files/files.h"
#include "platform/text/case_map.h"

namespace engine {

FolderRenamePlan PlanFolderRename(const std::string& folder, const std::string& newName) {
  FolderRenamePlan plan{true, newName, EntryOutcome::Rename, {}};
  const std::string parent = ParentFolder(folder);
  if (parent.empty()) {
    plan.outcome = EntryOutcome::Unusable;
    plan.reason = "a drive's root has no name to change";
    return plan;
  }
  if (!win::IsValidName(newName) || !IsUsableName(newName)) {
    plan.outcome = EntryOutcome::Unusable;
    plan.reason = OutcomeReason(EntryOutcome::Unusable);
    return plan;
  }
  const std::string current = folder.substr(parent.size(), folder.size() - parent.size() - 1);
  const std::string stored = StoredName(newName);
  if (stored == current) return plan;
  // A rename never replaces, and never makes two names that differ only in case: an entry
  // beside the folder that holds the new name in any letter case keeps the folder's name.
  std::vector<win::ListedEntry> beside;
  if (!win::ListFolderEntries(DisplayFolder(parent), beside)) return plan;
  const std::string key = text::FoldCase(stored);
  for (const win::ListedEntry& entry : beside) {
    if (entry.name == current || text::FoldCase(entry.name) != key) continue;
    const bool isFolder = win::FolderExists(parent + entry.name);
    plan.outcome = EntryOutcome::HeldOutside;
    plan.reason = std::string(isFolder ? "a folder" : "a file") + " named \"" + entry.name +
                  "\" is beside it";
    return plan;
  }
  return plan;
}

std::string FolderRenameFailure(const win::FileStatus& status) {
  if (status.error == win::FileError::AlreadyExists)
    return "a file or folder of that name is beside it";
  return std::string("the rename failed (") + win::Describe(status.error) + ")";
}

}  // namespace engine
