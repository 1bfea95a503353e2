// The rename engine's context and its entry points. frmMain builds one Engine from its own
// RenameState, its controls and the options record, and calls the handlers below from its
// event handlers; every routine of the engine takes that context.
#pragma once

#include "engine/main_controls.h"
#include "engine/rename_state.h"

struct AppSettings;

namespace engine {

struct Engine {
  RenameState& state;
  MainControls& ui;
  AppSettings& settings;
};

}  // namespace engine

#include "engine/compose_name.h"
#include "engine/file_list.h"
#include "engine/filtering.h"
#include "engine/metadata.h"
#include "engine/rename_command.h"
#include "engine/rename_pass.h"
#include "engine/undo.h"
