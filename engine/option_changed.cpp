#include "engine/option_changed.h"

#include "engine/engine.h"
#include "engine/file_list.h"
#include "settings/option_table.h"

namespace engine {

void OptionChanged(Engine& e, const settings::OptionRow& row) {
  if (!row.shapesList) return;
  if (e.state.ConfirmState != 0 || e.ui.txtPath.Text().empty()) return;
  LoadFileList(e);
}

}  // namespace engine
