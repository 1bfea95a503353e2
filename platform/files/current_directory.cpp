// The program's current folder: where the process was started, as the program names it.
#include <unistd.h>

#include <climits>

#include "platform/files/files_internal.h"

namespace win {

std::string CurrentDirectory() {
  char buf[PATH_MAX];
  if (getcwd(buf, sizeof buf) != nullptr) {
    // The program's own folder is reachable even on no drive, but it is no place to start in.
    std::string win = detail::WinPathOf(buf, false);
    if (!win.empty()) return win;
  }
  const std::vector<std::string> drives = DriveList();
  return drives.empty() ? std::string() : drives.front() + "\\";
}

}  // namespace win
