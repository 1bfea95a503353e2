#include <array>
#include <string>

#include "engine/folder_paths.h"
#include "engine/rename_command.h"
#include "engine/rename_pass.h"
#include "platform/files/files.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, 5> kSystemFolderList = {
    "c:\\\\", "c:\\windows\\", "c:\\winnt\\", "c:\\windows\\system\\", "c:\\windows\\system32\\"};

// The host's own system folders as they appear through c:; renaming anything below them could
// break the machine.
constexpr std::array<std::string_view, 12> kHostSystemFolders = {
    "c:\\bin\\",  "c:\\boot\\", "c:\\dev\\",  "c:\\etc\\", "c:\\lib\\", "c:\\lib64\\",
    "c:\\proc\\", "c:\\run\\",  "c:\\sbin\\", "c:\\sys\\", "c:\\usr\\", "c:\\var\\"};

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

FolderRefusal RefusalOfSourceFolder(std::string_view sourceFolder) {
  for (std::string_view folder : kSystemFolderList)
    if (sourceFolder == folder) return FolderRefusal::System;
  const std::string key = FolderKey(sourceFolder);
  if (key == "c:\\") return FolderRefusal::System;
  for (std::string_view folder : kSystemFolderList)
    if (key == FolderKey(folder)) return FolderRefusal::System;
  for (std::string_view folder : kHostSystemFolders)
    if (StartsWith(key, folder)) return FolderRefusal::System;
  // The program's folders hold the program, its library, its help and its settings: renaming
  // them would break the next start and lose the options.
  for (const std::string& program : {win::AppPath(), win::AppFilesPath()})
    if (!program.empty() && StartsWith(key, FolderKey(program))) return FolderRefusal::Program;
  // The backup copies the source folder into the backup folder (built beside it first): a source
  // inside their folder, or one that holds it, would copy into itself.
  const std::string backup = FolderKey(ParentFolder(kBackupFolder));
  if (StartsWith(key, backup) || StartsWith(backup, key)) return FolderRefusal::Backup;
  return FolderRefusal::None;
}

}  // namespace engine
