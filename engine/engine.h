// The rename engine's context. frmMain builds one Engine from its own RenameState, its controls
// and the options record, and calls the engine's handlers (rename_command.h, undo.h, ...) from its
// event handlers; every routine of the engine takes that context. This header holds the context
// alone: a file includes the headers of the routines it calls.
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
