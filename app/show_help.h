// The help action of the help button.
#pragma once

namespace app {

// Asks the shell to open "CorvaneHelp.chm" of the folder installed with the program (the
// program's own folder in a build). When neither the file nor its HTML pages can be found, or no
// program opens them, a message names the help file.
void ShowHelp();

}  // namespace app
