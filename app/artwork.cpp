#include "app/artwork.h"

#include "platform/files/files.h"

namespace app {

namespace {
std::string& OverriddenArtFolder() {
  static std::string folder;
  return folder;
}
}  // namespace

std::string ArtFolder() {
  if (!OverriddenArtFolder().empty()) return OverriddenArtFolder();
  return win::AppPath() + "\\art";
}

void SetArtFolder(const std::string& winFolder) {
  OverriddenArtFolder() = winFolder;
}

vb::Picture ArtPicture(const std::string& name) {
  return vb::LoadPicture(ArtFolder() + "\\" + name + ".png");
}

}  // namespace app
