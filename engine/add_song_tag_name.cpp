#include "engine/engine.h"
#include "engine/metadata.h"

namespace engine {

void AddSongTagName(Engine& e) {
  (void)e;
}

}  // namespace engine
