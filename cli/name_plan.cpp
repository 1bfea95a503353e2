#include "cli/name_plan.h"

#include <algorithm>

#include "platform/files/files.h"

namespace cli {

const char* StatusWord(PairStatus status) {
  return status == PairStatus::Rename ? "rename" : "kept";
}

const char* ReasonText(PairStatus status) {
  switch (status) {
    case PairStatus::Rename:
      return "";
    case PairStatus::Excluded:
      return "excluded";
    case PairStatus::Unchanged:
      return "unchanged";
    case PairStatus::Unusable:
      return "name not usable";
    case PairStatus::Failed:
      return "not renamed";
  }
  return "";
}

int64_t NamePlan::Count(PairStatus status) const {
  return std::count_if(pairs.begin(), pairs.end(),
                       [status](const NamePair& pair) { return pair.status == status; });
}

namespace {

PairStatus KeptStatus(const NamePair& pair) {
  const bool unusable = pair.newName == pair.oldName || !win::IsValidName(pair.newName);
  return unusable ? PairStatus::Unusable : PairStatus::Failed;
}

}  // namespace

NamePlan ReadPlan(engine::BareMainForm& form, const std::string& hostFolder) {
  NamePlan plan;
  plan.folder = hostFolder;
  if (form.state.RenameFolderChoice == 1)
    plan.newFolderName = engine::NewFolderName(form.txtMasterName.Text());
  const int count = std::min(form.lstCurFileNames.ListCount(), form.lstNewFileNames.ListCount());
  plan.pairs.reserve(std::size_t(count));
  for (int i = 0; i < count; ++i) {
    NamePair pair{form.lstCurFileNames.List(i), form.lstNewFileNames.List(i)};
    if (form.lstCurFileNames.Selected(i)) {
      pair.status = PairStatus::Excluded;
    } else if (pair.newName == pair.oldName) {
      pair.status = PairStatus::Unchanged;
    } else if (!win::IsValidName(pair.newName)) {
      pair.status = PairStatus::Unusable;
    }
    plan.pairs.push_back(std::move(pair));
  }
  // A refused date or tag leaves the old name in the list: unusable, not unchanged.
  MarkKept(plan, form.state.KeptAt);
  return plan;
}

void MarkKept(NamePlan& plan, const std::vector<int64_t>& keptAt) {
  for (const int64_t position : keptAt) {
    if (position < 1 || position > int64_t(plan.pairs.size())) continue;
    NamePair& pair = plan.pairs[std::size_t(position - 1)];
    if (pair.status == PairStatus::Excluded) continue;
    pair.status = KeptStatus(pair);
  }
}

}  // namespace cli
