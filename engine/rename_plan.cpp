#include "engine/rename_plan.h"

namespace engine {

std::string StoredName(std::string name) {
  name.resize(StoredPart(name).size());
  return name;
}

std::string_view StoredPart(std::string_view name) {
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.remove_suffix(1);
  return name;
}

}  // namespace engine
