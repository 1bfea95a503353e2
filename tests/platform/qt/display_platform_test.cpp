#include "platform/qt/display_platform.h"

#include <gtest/gtest.h>

namespace vb::qt {
namespace {

// Every kind of session the program may be started in, and what it asks Qt for there.
TEST(DisplayPlatformTest, TakesXWhereverItIsThereAndLeavesTheUsersChoiceAlone) {
  struct Case {
    const char* name;
    DisplayEnvironment env;
    const char* platform;
  } cases[] = {
      {"wayland session with xwayland", {"", ":0", "wayland-0", "wayland"}, "xcb;wayland"},
      {"wayland display and xwayland, no session type", {"", ":0", "wayland-0", ""}, "xcb;wayland"},
      {"wayland session type and xwayland, no wayland display",
       {"", ":1", "", "wayland"},
       "xcb;wayland"},
      {"wayland only", {"", "", "wayland-0", "wayland"}, "wayland"},
      {"wayland display only", {"", "", "wayland-1", ""}, "wayland"},
      {"wayland session type only", {"", "", "", "wayland"}, "wayland"},
      {"x11 session", {"", ":0", "", "x11"}, "xcb"},
      {"x display over ssh from a console", {"", "localhost:10.0", "", "tty"}, "xcb"},
      {"x display, no session type", {"", ":99", "", ""}, "xcb"},
      {"user asks for wayland in a wayland session", {"wayland", ":0", "wayland-0", "wayland"}, ""},
      {"user asks for xcb", {"xcb", ":0", "wayland-0", "wayland"}, ""},
      {"user asks for offscreen with no display", {"offscreen", "", "", ""}, ""},
      {"user asks for a list", {"wayland;xcb", ":0", "wayland-0", "wayland"}, ""},
      {"no display at all", {"", "", "", ""}, ""},
      {"console session", {"", "", "", "tty"}, ""},
      {"x11 session type without a display", {"", "", "", "x11"}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseQtPlatform(c.env), c.platform) << c.name;
}

TEST(DisplayPlatformTest, OnlyTheWaylandPlatformsGetANotice) {
  struct Case {
    const char* platform;
    bool notice;
  } cases[] = {{"wayland", true},    {"wayland-egl", true}, {"xcb", false},
               {"offscreen", false}, {"minimal", false},    {"", false}};
  for (const Case& c : cases)
    EXPECT_EQ(!PlatformNotice(c.platform).empty(), c.notice) << c.platform;
}

}  // namespace
}  // namespace vb::qt
