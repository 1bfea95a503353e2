// The user's own folders after the XDG base directory rules: data (the c:\windows folder, the
// Trash) and configuration (settings of an installed program).
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "platform/files/files_internal.h"

namespace win::detail {
namespace {

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return home;
  if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) {
    return pw->pw_dir;
  }
  return "/tmp";
}

// The variable when it holds an absolute path (a relative one is invalid and ignored), else the
// home folder's `fallback`.
std::string XdgHome(const char* variable, const char* fallback) {
  const char* xdg = std::getenv(variable);
  if (xdg != nullptr && xdg[0] == '/') return NormalHost(xdg);
  return NormalHost(HomeFolder() + "/" + fallback);
}

}  // namespace

std::string NormalHost(std::string_view host) {
  std::string out;
  for (char c : host) {
    if (c == '/' && !out.empty() && out.back() == '/') continue;
    out += c;
  }
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

std::string DataHome() {
  return XdgHome("XDG_DATA_HOME", ".local/share");
}

std::string ConfigHome() {
  return XdgHome("XDG_CONFIG_HOME", ".config");
}

std::vector<std::string> ConfigDirs() {
  const char* xdg = std::getenv("XDG_CONFIG_DIRS");
  const std::string_view list = xdg != nullptr && xdg[0] != '\0' ? xdg : "/etc/xdg";
  std::vector<std::string> dirs;
  size_t start = 0;
  while (start <= list.size()) {
    const size_t colon = std::min(list.find(':', start), list.size());
    const std::string_view dir = list.substr(start, colon - start);
    if (!dir.empty() && dir.front() == '/') dirs.push_back(NormalHost(dir));
    start = colon + 1;
  }
  return dirs;
}

}  // namespace win::detail
