#include "engine/engine.h"
#include "engine/metadata.h"

namespace engine {

void AddExifDate(Engine& e) {
  (void)e;
}

}  // namespace engine
