#include "platform/files/files_internal.h"

namespace win::detail {

FileError ParseWinPath(std::string_view winPath, ParsedPath& parsed) {
  parsed = ParsedPath{};
  parsed.text = winPath;
  if (winPath.size() < 2 || winPath[1] != ':') return FileError::NotFound;
  const char letter = winPath[0];
  if (letter >= 'A' && letter <= 'Z') {
    parsed.drive = static_cast<char>(letter + 32);
  } else if (letter >= 'a' && letter <= 'z') {
    parsed.drive = letter;
  } else {
    return FileError::NotFound;
  }
  std::string_view rest = winPath.substr(2);
  if (rest.find('\0') != std::string_view::npos) return FileError::InvalidName;
  // Every path the program opens passes here; one plain scan finds both separators.
  parsed.components.reserve(8);
  size_t start = 0;
  while (start <= rest.size()) {
    size_t end = start;
    while (end < rest.size() && rest[end] != '\\' && rest[end] != '/') ++end;
    const std::string_view part = rest.substr(start, end - start);
    // Windows would step up a folder on ".."; here a path never leaves the folder it names.
    if (part == "." || part == "..") return FileError::InvalidName;
    if (!part.empty()) parsed.components.push_back(part);
    start = end + 1;
  }
  parsed.trailingSeparator = !rest.empty() && (rest.back() == '\\' || rest.back() == '/');
  return FileError::None;
}

std::string JoinHost(std::string_view folder, std::string_view name) {
  std::string out;
  out.reserve(folder.size() + name.size() + 1);
  out += folder;
  if (out.empty() || out.back() != '/') out += '/';
  out += name;
  return out;
}

}  // namespace win::detail
