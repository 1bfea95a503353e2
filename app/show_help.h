// The help action of the help button.
#pragma once

namespace app {

// Asks the shell to open "CorvaneHelp.chm" of the folder installed with the program (the
// program's own folder in a build), which opens its HTML pages where no program opens the file.
// When neither can be found, or no program opens them, a message names the pages (or the file,
// when only it is there) as a path of this computer.
void ShowHelp();

}  // namespace app
