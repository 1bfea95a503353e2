// Where a window opens: the classic StartUpPosition values, and the rule that centres a window
// over another and keeps it on the screen.
#pragma once

namespace vb {

constexpr int vbStartUpManual = 0;          // where the form's Left and Top say
constexpr int vbStartUpOwner = 1;           // centred over another form
constexpr int vbStartUpScreen = 2;          // centred on the screen
constexpr int vbStartUpWindowsDefault = 3;  // where the window system puts it

struct PixelRect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

// The outer rectangle (frame included) of a window `width` x `height` centred over `over`, then
// moved inside `area`, the screen's work area. A window larger than the area keeps its top-left
// corner inside it, so that its title bar can be reached.
PixelRect CentredInside(int width, int height, const PixelRect& over, const PixelRect& area);

}  // namespace vb
