// The plan of a pass: the new name of every entry the list walk reaches, composed in list order
// before any file is touched. The preview shows it and the rename carries it out, so the names
// confirmed are the names given.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine_fwd.h"

namespace engine {

struct PlannedName {
  std::string current;  // the entry of lstCurFileNames, byte for byte
  std::string name;     // its new name; the current one for an excluded entry
  bool excluded = false;
};

// Composes the plan of the first `steps` entries (the reach of the list walk, WalkLimit) from
// FilePos and CounterOffset 0 with ComposeName, appending each new name to lstNewFileNames and
// advancing prgBar1. Counts the names refused for their metadata in MetadataRejectedCount.
std::vector<PlannedName> ComposePlan(Engine& e, int64_t steps);

// The name a folder gives an entry created as `name`: trailing dots and blanks are dropped, as
// Windows drops them.
std::string StoredName(std::string name);

}  // namespace engine
