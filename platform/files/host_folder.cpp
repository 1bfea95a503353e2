// Host paths given by the user (the command line's arguments): made absolute and resolved.
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include "platform/files/files_internal.h"

namespace win {

FileStatus CanonicalHostPath(std::string_view hostPath, std::string& canonical) {
  canonical.clear();
  std::string path(hostPath);
  // A "~" the shell left alone (it was quoted) still means the home folder.
  if (path == "~" || path.starts_with("~/")) {
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') path = std::string(home) + path.substr(1);
  }
  if (path.empty()) return detail::Fail(FileError::NotFound, ENOENT);
  std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr), &std::free);
  if (!resolved) return detail::StatusFromErrno(errno);
  canonical = resolved.get();
  return {};
}

}  // namespace win
