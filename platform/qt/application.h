// The program's start on Qt: the application object, the Qt services installed for the toolkit,
// the event loop. No Qt type is seen here.
#pragma once

#include <functional>
#include <string>

namespace vb {

// Creates the application, installs the Qt services, calls `start` (which shows the first
// form), runs the event loop until every form with a window is unloaded (or the loop is quit),
// uninstalls the services and returns the exit code. `icon` names the built-in picture that
// every window of the program shows as its icon ("art/corvane_256.png"; "" for none).
int RunApplication(int argc, char** argv, std::function<void()> start,
                   const std::string& icon = "");

// Tooltips in the font of the program's forms rather than the desktop's default font. Takes
// effect for the application that runs, so it is called from `start`.
void SetToolTipFont(const std::string& name, float pointSize);

}  // namespace vb
