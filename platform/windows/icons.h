// Icon handles (HICON) of user32: square pictures held by this layer until DestroyIcon.
#pragma once

#include <cstdint>

class QImage;

namespace win {

using HICON = std::intptr_t;

// A new icon holding a copy of `image`; 0 for an empty image.
HICON CreateIconFromImage(const QImage& image);
// False for a handle that names no icon (already destroyed, or never made).
bool DestroyIcon(HICON icon);
// The icon's picture; false for a handle that names no icon.
bool IconImage(HICON icon, QImage* image);
// The icon's size in pixels; false for a handle that names no icon.
bool IconSize(HICON icon, int* width, int* height);
// Icons made and not yet destroyed (tests).
int LiveIconCount();

}  // namespace win
