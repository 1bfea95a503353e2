// The window face's start, in the window library (libcorvane_window.so) that the program loads
// only when it shows a window, so that the command line never maps the window system.
#pragma once

#include <string>

namespace app {

// Runs the window face: the splash first, the main window opened on `startFolder` (a Windows
// path; "" for the last folder), until the last window is closed. Returns the exit code.
using RunWindowEntry = int (*)(int argc, char** argv, const std::string& startFolder);
constexpr const char* kWindowLibrary = "libcorvane_window.so";
constexpr const char* kRunWindowSymbol = "CorvaneRunWindow";

}  // namespace app
