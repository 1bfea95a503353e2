// Where the update check asks, and the web site it points to. The project's own host lies under
// the reserved name "example", which belongs to no one else: until the project runs a server
// there, the check says the server cannot be accessed. A user or a test points the check
// elsewhere with key "Server:" of section "Update" in settings.ini, a host ("127.0.0.1:8765")
// or a scheme and host ("http://127.0.0.1:8765"), or with the environment variable
// CORVANE_UPDATE_URL, a whole URL, which comes first.
#pragma once

#include <string>

namespace app {

inline constexpr const char* kUpdateHost = "update.corvane.example";
inline constexpr const char* kVersionFilePath = "/CorvaneVersion.log";
inline constexpr const char* kWebSiteAddress = "https://corvane.example/";

// The URL of the version file: CORVANE_UPDATE_URL when set, else the server of settings.ini
// (`settingsFile`) followed by kVersionFilePath, else https:// + kUpdateHost and that path. A
// server text that is not a plain host, with an optional http:// or https:// before it and a
// port after it, gives the empty text (no URL), which the request refuses.
std::string UpdateCheckUrl(const std::string& settingsFile);

}  // namespace app
