#include "app/update_server.h"

#include <cstdlib>
#include <string_view>

#include "platform/profile/profile.h"

namespace app {
namespace {

// Letters, digits, dots, hyphens, a port's colon and the brackets of an IPv6 address: nothing
// that could add a path, a query, a user name or another scheme to the URL.
bool PlainHost(std::string_view host) {
  if (host.empty()) return false;
  for (char c : host) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ':' || c == '[' ||
                         c == ']';
    if (!allowed) return false;
  }
  return true;
}

std::string UrlOfServer(std::string_view server) {
  std::string_view scheme = "https://";
  for (std::string_view given : {"http://", "https://"}) {
    if (server.starts_with(given)) {
      scheme = given;
      server.remove_prefix(given.size());
    }
  }
  if (!PlainHost(server)) return "";
  return std::string(scheme) + std::string(server) + kVersionFilePath;
}

}  // namespace

std::string UpdateCheckUrl(const std::string& settingsFile) {
  if (const char* url = std::getenv("CORVANE_UPDATE_URL"); url != nullptr && *url != '\0') {
    return url;
  }
  const std::string server = win::ReadProfileString(settingsFile, "Update", "Server:", "");
  return UrlOfServer(server.empty() ? kUpdateHost : server);
}

}  // namespace app
