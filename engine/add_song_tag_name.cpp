#include "engine/engine.h"
#include "engine/metadata.h"
#include "settings/app_settings.h"

namespace engine {

void AddSongTagName(Engine& e) {
  // Without song names there is nothing to ask the control, so the path is not even built.
  if (e.settings.MP3IDV1Tag != "Yes") return;
  RenameState& st = e.state;
  ComposeSongTagName(e,
                     st.SourceFolder + e.ui.lstCurFileNames.List(static_cast<int>(st.FilePos - 1)));
}

}  // namespace engine
