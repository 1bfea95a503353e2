// The program's title texts, set when the splash loads: shown by the splash and the About
// window; VersionTitle also names the settings.ini section of the last folder.
#pragma once

#include <string>

#include "settings/product_texts.h"

namespace app {

// The texts the splash sets (settings/product_texts.h).
using settings::kReleaseText;
using settings::kVersionTitle;

extern std::string VersionTitle;
extern std::string ReleaseText;

}  // namespace app
