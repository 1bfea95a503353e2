#include "cli/name_plan.h"

#include <algorithm>

#include "engine/compose_name.h"
#include "engine/folder_pass.h"

namespace cli {

const char* StatusWord(PairStatus status) {
  return status == PairStatus::Rename ? "rename" : "kept";
}

int64_t NamePlan::Count(PairStatus status) const {
  return std::count_if(pairs.begin(), pairs.end(),
                       [status](const NamePair& pair) { return pair.status == status; });
}

namespace {

PairStatus StatusOf(engine::EntryOutcome outcome) {
  using engine::EntryOutcome;
  switch (outcome) {
    case EntryOutcome::Rename:
      return PairStatus::Rename;
    case EntryOutcome::Excluded:
      return PairStatus::Excluded;
    case EntryOutcome::Unchanged:
      return PairStatus::Unchanged;
    case EntryOutcome::Unusable:
      return PairStatus::Unusable;
    case EntryOutcome::SameNameInPass:
    case EntryOutcome::HeldOutside:
    case EntryOutcome::HeldByKept:
      return PairStatus::Taken;
    case EntryOutcome::Gone:
    case EntryOutcome::Failed:
      return PairStatus::Failed;
  }
  return PairStatus::Failed;
}

}  // namespace

NamePlan ReadPlan(engine::BareMainForm& form, const std::string& hostFolder) {
  NamePlan plan;
  plan.folder = hostFolder;
  const engine::FolderPass& pass = form.state.Pass;
  if (form.state.RenameFolderChoice == 1) {
    plan.newFolderName = engine::NewFolderName(form.txtMasterName.Text());
    const engine::FolderRenamePlan& folder = pass.folderRename;
    if (folder.asked && folder.outcome != engine::EntryOutcome::Rename)
      plan.folderKept = folder.reason;
  }
  plan.pairs.reserve(pass.entries.size());
  for (const engine::PassEntry& entry : pass.entries) {
    const bool renames = entry.outcome == engine::EntryOutcome::Rename;
    plan.pairs.push_back({entry.current, renames ? entry.ShownView() : std::string_view(entry.name),
                          StatusOf(entry.outcome), engine::OutcomeReason(entry.outcome)});
  }
  return plan;
}

}  // namespace cli
