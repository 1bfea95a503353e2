// "." and ".." in a path a host hands to the control library, resolved on the path's text as
// Windows resolves them, before the drive table sees the path.
#include <vector>

#include "platform/files/files.h"

namespace win {

namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

}  // namespace

std::string ResolveDotComponents(std::string_view winPath) {
  // Only a full path ("c:\..."); a path relative to a drive's current folder stays as it is.
  if (winPath.size() < 3 || winPath[1] != ':' || !IsSeparator(winPath[2]))
    return std::string(winPath);
  const std::string_view rest = winPath.substr(3);
  std::vector<std::string_view> kept;
  bool stepped = false;
  std::size_t start = 0;
  while (start <= rest.size()) {
    std::size_t end = start;
    while (end < rest.size() && !IsSeparator(rest[end])) ++end;
    const std::string_view part = rest.substr(start, end - start);
    if (part == "." || part == "..") {
      stepped = true;
      // Above the drive's root there is nothing to step to: "c:\..\x" is "c:\x".
      if (part == ".." && !kept.empty()) kept.pop_back();
    } else if (!part.empty()) {
      kept.push_back(part);
    }
    start = end + 1;
  }
  if (!stepped) return std::string(winPath);
  std::string path(winPath.substr(0, 2));
  path += '\\';
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (i > 0) path += '\\';
    path += kept[i];
  }
  if (!kept.empty() && !rest.empty() && IsSeparator(rest.back())) path += '\\';
  return path;
}

}  // namespace win
