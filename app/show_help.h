// The help action of the help button.
#pragma once

namespace app {

// Asks the shell to open "CorvaneHelp.chm" of the folder installed with the program (the
// program's own folder in a build); the result is not checked.
void ShowHelp();

}  // namespace app
