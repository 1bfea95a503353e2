// The picture-name rule of the thumbnail and the picture viewer.
#pragma once

#include <string_view>

namespace app {

// True when the lower-cased name ends in "jpg", "bmp", "gif" or "jpeg" (no dot needed).
bool IsPictureName(std::string_view name);

}  // namespace app
