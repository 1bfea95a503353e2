// Which of Qt's platforms the program runs on. The main window is cut to its rounded shape, is
// moved by the system when its picture is dragged, and the picture viewer's panel is placed in
// the viewer's corner and kept above the other windows. X11 does all of this, also through
// XWayland inside a Wayland session; a Wayland compositor lets no program place its own windows
// or keep one above the others, so where both are there the program takes X11.
#pragma once

#include <string>

namespace vb::qt {

// The variables that decide it, as the process found them ("" for one that is not set).
struct DisplayEnvironment {
  std::string qtPlatform;      // QT_QPA_PLATFORM: the user's own choice
  std::string display;         // DISPLAY: an X server, XWayland in a Wayland session
  std::string waylandDisplay;  // WAYLAND_DISPLAY
  std::string sessionType;     // XDG_SESSION_TYPE
};

// The platform to ask Qt for, in the form of Qt's -platform argument ("xcb;wayland" tries
// XWayland first and the Wayland platform when no X server answers). "" leaves the choice to Qt:
// the user set QT_QPA_PLATFORM, or there is neither an X nor a Wayland display.
std::string ChooseQtPlatform(const DisplayEnvironment& env);

// What the user is told once Qt runs on `platformName`: on Wayland, what works there and what
// does not; "" on every other platform.
std::string PlatformNotice(const std::string& platformName);

}  // namespace vb::qt
