// Mounted media become drives d:, e:, ...: the mount points directly under /media/USER,
// /run/media/USER and /mnt, as the mount table lists them.
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/files/files_internal.h"

namespace win::detail {
namespace {

std::string UserName() {
  if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_name != nullptr) {
    return pw->pw_name;
  }
  const char* user = std::getenv("USER");
  return user != nullptr ? user : "";
}

// Mount points are written with octal escapes for blanks and tabs.
std::string Unescape(const std::string& field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      const std::string oct = field.substr(i + 1, 3);
      if (oct.find_first_not_of("01234567") == std::string::npos) {
        out += static_cast<char>(std::stoi(oct, nullptr, 8));
        i += 3;
        continue;
      }
    }
    out += field[i];
  }
  return out;
}

}  // namespace

std::vector<std::string> MediaMountPointsIn(std::istream& mountinfo, const std::string& user) {
  std::vector<std::string> bases = {"/mnt"};
  if (!user.empty()) bases.insert(bases.begin(), {"/media/" + user, "/run/media/" + user});
  std::vector<std::pair<std::string, std::string>> found;  // name, path
  std::string line;
  while (std::getline(mountinfo, line)) {
    std::istringstream fields(line);
    std::string id, parent, devno, root, point;
    if (!(fields >> id >> parent >> devno >> root >> point)) continue;
    point = Unescape(point);
    for (const std::string& base : bases) {
      if (point.size() <= base.size() + 1 || point.compare(0, base.size(), base) != 0) continue;
      if (point[base.size()] != '/') continue;
      const std::string name = point.substr(base.size() + 1);
      if (name.find('/') != std::string::npos) continue;
      if (std::none_of(found.begin(), found.end(), [&](auto& f) { return f.second == point; })) {
        found.emplace_back(name, point);
      }
    }
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> out;
  for (auto& f : found) out.push_back(f.second);
  return out;
}

std::vector<std::string> MediaMountPoints() {
  std::ifstream mounts("/proc/self/mountinfo");
  return MediaMountPointsIn(mounts, UserName());
}

}  // namespace win::detail
