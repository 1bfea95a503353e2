#include "app/artwork.h"

namespace app {

vb::Picture ArtPicture(const std::string& name) {
  return vb::LoadBuiltInPicture("art/" + name + ".png");
}

}  // namespace app
