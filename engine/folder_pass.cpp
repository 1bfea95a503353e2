#include "engine/folder_pass.h"

#include <algorithm>
#include <ostream>

#include "engine/compose_name.h"
#include "engine/engine.h"
#include "engine/folder_listing.h"
#include "engine/metadata.h"
#include "engine/rename_plan.h"

namespace engine {

const char* OutcomeReason(EntryOutcome outcome) {
  switch (outcome) {
    case EntryOutcome::Rename:
      return "";
    case EntryOutcome::Excluded:
      return "excluded";
    case EntryOutcome::Unchanged:
      return "unchanged";
    case EntryOutcome::Unusable:
      return "name not usable";
    case EntryOutcome::SameNameInPass:
      return "another file gets the same name";
    case EntryOutcome::HeldOutside:
      return "name held by a file or folder outside the renaming";
    case EntryOutcome::HeldByKept:
      return "name held by a file that keeps its name";
    case EntryOutcome::Gone:
      return "no longer in the folder";
    case EntryOutcome::Failed:
      return "not renamed";
  }
  return "";
}

bool KeptAgainstOptions(EntryOutcome outcome) {
  return outcome != EntryOutcome::Rename && outcome != EntryOutcome::Excluded &&
         outcome != EntryOutcome::Unchanged;
}

namespace {
const std::string kNoName;
}  // namespace

const std::string& StepName::str() const {
  return name_ != nullptr ? *name_ : kNoName;
}

bool operator==(const StepName& a, std::string_view b) {
  return a.str() == b;
}

std::ostream& operator<<(std::ostream& out, const StepName& name) {
  return out << name.str();
}

std::string operator+(const std::string& a, const StepName& b) {
  return a + b.str();
}

const std::string& FolderPass::Keep(std::string name) {
  stepNames.push_back(std::move(name));
  return stepNames.back();
}

std::string PassEntry::Shown() const {
  return std::string(ShownView());
}

std::string_view PassEntry::ShownView() const {
  return outcome == EntryOutcome::Rename ? StoredPart(name) : std::string_view(current);
}

int64_t FolderPass::Count(EntryOutcome outcome) const {
  return std::count_if(entries.begin(), entries.end(),
                       [outcome](const PassEntry& entry) { return entry.outcome == outcome; });
}

int64_t FolderPass::Kept() const {
  return std::count_if(entries.begin(), entries.end(),
                       [](const PassEntry& entry) { return KeptAgainstOptions(entry.outcome); });
}

namespace {

// The outcome a new name has on its own, before other names are looked at.
EntryOutcome OwnOutcome(const PassEntry& entry) {
  if (entry.excluded) return EntryOutcome::Excluded;
  if (entry.name == entry.current) return EntryOutcome::Unchanged;
  if (!IsUsableName(entry.name)) return EntryOutcome::Unusable;
  return StoredName(entry.name) == entry.current ? EntryOutcome::Unchanged : EntryOutcome::Rename;
}

}  // namespace

FolderPass MakeFolderPass(Engine& e, const FolderListing& folder) {
  RenameState& st = e.state;
  MainControls& ui = e.ui;
  FolderPass pass;
  pass.folder = st.SourceFolder;
  const int64_t steps = std::min<int64_t>(st.FileCount, int64_t(folder.files.size()));
  pass.entries.reserve(std::size_t(steps));
  st.FilePos = 0;
  st.CounterOffset = 0;
  StartMetadataPass(e);
  for (int64_t pos = 1; pos <= steps; ++pos) {
    st.FilePos = pos;
    ++st.CounterOffset;
    const int index = static_cast<int>(pos - 1);
    PassEntry entry{ui.lstCurFileNames.List(index), {}, ui.lstCurFileNames.Selected(index)};
    if (entry.excluded) {
      entry.name = entry.current;
      --st.CounterOffset;
    } else {
      (void)ui.prgBar1.SetValue(static_cast<float>(double(pos) * st.ProgressStep));
      entry.name = ComposeName(e);
    }
    entry.outcome = OwnOutcome(entry);
    pass.entries.push_back(std::move(entry));
  }
  // A step for each rename, made in place (a cycle of new names adds one more, rarely).
  pass.steps.reserve(std::size_t(pass.Renamed()));
  SettlePass(pass, folder);
  return pass;
}

}  // namespace engine
