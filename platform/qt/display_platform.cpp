#include "platform/qt/display_platform.h"

namespace vb::qt {

std::string ChooseQtPlatform(const DisplayEnvironment& env) {
  if (!env.qtPlatform.empty()) return "";
  const bool x11 = !env.display.empty();
  // A Wayland client finds the session's compositor without WAYLAND_DISPLAY (at wayland-0), so
  // the session type alone also counts.
  const bool wayland = !env.waylandDisplay.empty() || env.sessionType == "wayland";
  if (x11 && wayland) return "xcb;wayland";
  if (x11) return "xcb";
  if (wayland) return "wayland";
  return "";
}

std::string PlatformNotice(const std::string& platformName) {
  if (platformName.rfind("wayland", 0) != 0) return "";
  return "on the Wayland platform the main window keeps its shape and is dragged as usual, "
         "but the desktop places every window and keeps none above the others, so the picture "
         "viewer's panel is not put in the viewer's corner. Through XWayland (DISPLAY set, "
         "QT_QPA_PLATFORM not set) the window manager does both";
}

}  // namespace vb::qt
