#include "cli/commands.h"

namespace cli {

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"preview", "FOLDER [OPTIONS]",
       "show the old and new name of every file of FOLDER; nothing on disk changes", &RunPreview},
      {"rename", "FOLDER [OPTIONS]",
       "rename every file of FOLDER as the preview shows, after asking (unless --yes)", &RunRename},
      {"undo", "", "put back the folder of the last renaming made with a backup", &RunUndo},
      {"recover", "[--yes|--keep]",
       "put back the old names of a renaming that was cut off (--yes), or keep them (--keep)",
       &RunRecover},
  };
  return commands;
}

}  // namespace cli
