#include <string>

#include "engine/engine.h"
#include "engine/metadata.h"
#include "settings/app_settings.h"

namespace engine {

void AddSongTagName(Engine& e) {
  // Without song names there is nothing to ask the control, so the path is not even built.
  if (e.settings.MP3IDV1Tag != "Yes") return;
  RenameState& st = e.state;
  const std::string& name = e.ui.lstCurFileNames.List(static_cast<int>(st.FilePos - 1));
  std::string path;
  path.reserve(st.SourceFolder.size() + name.size());
  path += st.SourceFolder;
  path += name;
  ComposeSongTagName(e, path);
}

}  // namespace engine
