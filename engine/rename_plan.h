// The name a folder gives an entry created under a name: trailing dots and blanks are dropped, as
// Windows drops them.
#pragma once

#include <string>

namespace engine {

std::string StoredName(std::string name);

}  // namespace engine
