// The program's pictures, loaded by name from the art folder beside the program.
#pragma once

#include <string>

#include "platform/controls/picture.h"

namespace app {

// The folder that holds the pictures: the program's folder + "\art" unless a test set another.
std::string ArtFolder();
void SetArtFolder(const std::string& winFolder);

// The picture `name` + ".png" of the art folder; the empty picture when it cannot be loaded.
vb::Picture ArtPicture(const std::string& name);

}  // namespace app
