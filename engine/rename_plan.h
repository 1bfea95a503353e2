// The name a folder gives an entry created under a name: trailing dots and blanks are dropped, as
// Windows drops them.
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::string StoredName(std::string name);
// The same name as a part of `name` itself, for a reader that keeps no copy.
std::string_view StoredPart(std::string_view name);

}  // namespace engine
