// The current picture and the viewing state that the thumbnail and the picture viewer share.
// The main window keeps the one record for its whole life, so a slideshow that was running when
// the viewer closed runs on when it opens again.
#pragma once

#include <string>

namespace app {

struct CurrentPicture {
  std::string CurPicFolder;  // folder of the current picture, ending in "\"; empty when none
  std::string CurPicName;    // the current picture's entry of lstCurFileNames; empty when none
  int CurPicIndex = 0;       // index of that entry
  int ViewStartIndex = 0;    // the entry from which the current viewing began
  bool ViewStartRecorded = false;
  bool SlideshowOn = false;
};

}  // namespace app
