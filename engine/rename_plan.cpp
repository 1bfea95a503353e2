#include "engine/rename_plan.h"

namespace engine {

std::string StoredName(std::string name) {
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  return name;
}

}  // namespace engine
