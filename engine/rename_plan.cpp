#include "engine/rename_plan.h"

#include "engine/compose_name.h"
#include "engine/engine.h"
#include "engine/metadata.h"

namespace engine {

std::vector<PlannedName> ComposePlan(Engine& e, int64_t steps) {
  RenameState& st = e.state;
  MainControls& ui = e.ui;
  std::vector<PlannedName> plan;
  plan.reserve(static_cast<std::size_t>(steps));
  st.FilePos = 0;
  st.CounterOffset = 0;
  st.MetadataRejectedCount = 0;
  StartMetadataPass(e);
  for (int64_t pos = 1; pos <= steps; ++pos) {
    st.FilePos = pos;
    ++st.CounterOffset;
    const int index = static_cast<int>(pos - 1);
    PlannedName entry{ui.lstCurFileNames.List(index), {}, ui.lstCurFileNames.Selected(index)};
    if (entry.excluded) {
      entry.name = entry.current;
      --st.CounterOffset;
    } else {
      (void)ui.prgBar1.SetValue(static_cast<float>(double(pos) * st.ProgressStep));
      entry.name = ComposeName(e);
    }
    ui.lstNewFileNames.AddItem(entry.name);
    plan.push_back(std::move(entry));
  }
  return plan;
}

std::string StoredName(std::string name) {
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  return name;
}

}  // namespace engine
