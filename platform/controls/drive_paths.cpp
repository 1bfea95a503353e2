#include "platform/controls/drive_paths.h"

#include <cctype>
#include <map>
#include <vector>

#include "platform/files/files.h"

namespace vb::detail {

namespace {

bool IsDriveStart(std::string_view text) {
  return text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':';
}

std::string Lower(char c) {
  return std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(c)))) + ":";
}

// A drive's current folder, with the host folder the drive stood for when it was kept: a new
// drive table makes the old folder meaningless, and the drive starts at its root again.
struct Kept {
  std::string hostRoot;
  std::string path;
};

std::map<std::string, Kept>& Folders() {
  static std::map<std::string, Kept> folders;
  return folders;
}

std::string HostRoot(const std::string& drive) {
  std::string host;
  return win::ResolvePath(drive + "\\", host) ? host : std::string();
}

}  // namespace

std::string DriveOfListText(std::string_view text) {
  if (!IsDriveStart(text)) return "";
  const std::string_view rest = text.substr(2);
  if (rest.empty()) return Lower(text[0]);
  if (rest.size() >= 3 && rest.substr(0, 2) == " [" && rest.back() == ']') return Lower(text[0]);
  return "";
}

std::string DriveListText(const std::string& drive) {
  const std::string label = win::DriveLabel(drive);
  return label.empty() ? drive : drive + " [" + label + "]";
}

std::string NormalFolderPath(std::string_view path) {
  if (!IsDriveStart(path)) return "";
  const std::string_view rest = path.substr(2);
  if (rest.empty() || (rest[0] != '\\' && rest[0] != '/')) return "";
  std::vector<std::string_view> parts;
  std::size_t pos = 0;
  while (pos < rest.size()) {
    const std::size_t end = rest.find_first_of("\\/", pos);
    const std::string_view part =
        rest.substr(pos, end == std::string_view::npos ? rest.npos : end - pos);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    if (end == std::string_view::npos) break;
    pos = end + 1;
  }
  std::string out = Lower(path[0]);
  if (parts.empty()) return out + "\\";
  for (std::string_view part : parts) {
    out += '\\';
    out += part;
  }
  return out;
}

std::string CurrentDrive() {
  const std::string folder = win::CurrentDirectory();
  return folder.size() >= 2 ? folder.substr(0, 2) : std::string("c:");
}

std::string CurrentFolder(const std::string& drive) {
  const auto& folders = Folders();
  const auto it = folders.find(drive);
  if (it != folders.end() && it->second.hostRoot == HostRoot(drive)) return it->second.path;
  const std::string current = win::CurrentDirectory();
  if (current.compare(0, 2, drive) == 0) return current;
  return drive + "\\";
}

void SetCurrentFolder(const std::string& path) {
  if (path.size() < 2) return;
  const std::string drive = path.substr(0, 2);
  Folders()[drive] = {HostRoot(drive), path};
}

}  // namespace vb::detail
