#include "platform/terminal/terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace term {

bool IsTerminal(Stream stream) {
  return isatty(static_cast<int>(stream)) == 1;
}

int ErrorColumns() {
  winsize size{};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return 80;
  return size.ws_col;
}

}  // namespace term
