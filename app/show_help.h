// The help action of the help button.
#pragma once

namespace app {

// Asks the shell to open the program's folder + "\CorvaneHelp.chm"; the result is not checked.
void ShowHelp();

}  // namespace app
