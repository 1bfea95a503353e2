// What the engine does when the settings window changes an option while the main window is open.
#pragma once

#include "engine/engine_fwd.h"

namespace settings {
struct OptionRow;
}  // namespace settings

namespace engine {

// An option that shapes the list of current names loads the list of the folder shown again, so
// the list follows it at once. While a confirmation is shown the list stays as previewed (Yes
// renames what the preview showed); before a folder is shown there is nothing to load.
void OptionChanged(Engine& e, const settings::OptionRow& row);

}  // namespace engine
