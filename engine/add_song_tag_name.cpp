#include "engine/engine.h"
#include "engine/metadata.h"

namespace engine {

void AddSongTagName(Engine& e) {
  RenameState& st = e.state;
  ComposeSongTagName(e,
                     st.SourceFolder + e.ui.lstCurFileNames.List(static_cast<int>(st.FilePos - 1)));
}

}  // namespace engine
