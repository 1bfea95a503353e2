// The program's title texts, set when the splash loads: shown by the splash and the About
// window; VersionTitle also names the settings.ini section of the last folder.
#pragma once

#include <string>

namespace app {

// The texts the splash sets; the command line's --version shows them too.
inline constexpr const char* kVersionTitle = "Corvane v5.5";
inline constexpr const char* kReleaseText = "rel.Nov-22-06";

extern std::string VersionTitle;
extern std::string ReleaseText;

}  // namespace app
