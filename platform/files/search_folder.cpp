#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/files_internal.h"

namespace win::detail {

FileError OpenSearchFolder(std::string_view pattern, SearchFolder& out) {
  std::string_view folderText = pattern;
  std::string_view filePattern = "*";
  const size_t sep = pattern.find_last_of("\\/");
  if (sep == std::string_view::npos) {
    if (pattern.size() < 2) return FileError::NotFound;
    folderText = pattern.substr(0, 2);
    if (pattern.size() > 2) filePattern = pattern.substr(2);
  } else {
    folderText = pattern.substr(0, sep == 2 ? 3 : sep);
    if (sep + 1 < pattern.size()) filePattern = pattern.substr(sep + 1);
  }
  out.pattern = std::string(filePattern);
  if (FileError e = Resolve(folderText, out.folder); e != FileError::None) return e;
  if (!out.folder.exists) return FileError::NotFound;
  out.fd = open(out.folder.host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (out.fd < 0) return StatusFromErrno(errno).error;
  out.flagged = FolderFlagged(out.fd);
  if (!out.folder.isMountRoot) RememberSpelling(out.folder.realWin);
  return FileError::None;
}

}  // namespace win::detail
