// Inside the platform: the pixels behind region handles and window regions, as Qt regions, for
// the view that applies a window's region as its mask.
#pragma once

#include <QRegion>

#include "platform/windows/window_functions.h"

namespace win {

// The pixels of a live region; false for an unknown handle.
bool RegionPixels(HRGN region, QRegion* pixels);
// The region a window owns; false when it has none.
bool WindowRegionPixels(HWND hwnd, QRegion* pixels);
// The rounded rectangle with classic rasterization: a pixel belongs when its centre lies inside.
QRegion RoundRectPixels(int left, int top, int right, int bottom, int ellipseWidth,
                        int ellipseHeight);

}  // namespace win
