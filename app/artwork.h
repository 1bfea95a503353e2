// The program's own pictures, built into it.
#pragma once

#include <string>

#include "platform/controls/picture.h"

namespace app {

// The built-in picture `name` + ".png" (app/art/png); the empty picture when there is none.
vb::Picture ArtPicture(const std::string& name);

// The resource name of the picture every window shows as its icon.
inline constexpr const char* kProgramIcon = "art/corvane_256.png";

}  // namespace app
