// The metadata name parts of a master-name composition: the picture's date and the MP3 song
// name. Each may change WorkName for the entry at FilePos; a failure leaves it as it was.
#pragma once

#include "engine/engine_fwd.h"

namespace engine {

void AddExifDate(Engine& e);
void AddSongTagName(Engine& e);

}  // namespace engine
