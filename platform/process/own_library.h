// The program's own libraries that only some runs need (the window, the ID3v2 reader): loaded
// when first needed from the folder that holds the platform library, so that the command line
// never maps the window system, wherever the program is built or installed.
#pragma once

#include <string>

namespace win {

// Loads the library `fileName` ("libcorvane_window.so") from the platform library's folder and
// returns the address of its symbol `symbol`, or nullptr with the loader's reason in `error`.
// The library stays loaded until the program ends.
void* OwnLibrarySymbol(const std::string& fileName, const char* symbol, std::string& error);

}  // namespace win
