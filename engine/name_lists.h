// The two index-aligned lists every rename works on: entry i of lstNewFileNames is the new name
// of entry i of lstCurFileNames; a selected entry of lstCurFileNames is left out of renaming.
#pragma once

#include "platform/controls/controls.h"

namespace engine {

struct NameLists {
  vb::ListBox& lstCurFileNames;
  vb::ListBox& lstNewFileNames;
};

}  // namespace engine
