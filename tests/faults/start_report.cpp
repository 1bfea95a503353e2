#include "tests/faults/start_report.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace faults {

StartReport::StartReport() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return;
  read_ = ends[0];
  write_ = ends[1];
}

StartReport::~StartReport() {
  if (read_ >= 0) close(read_);
  if (write_ >= 0) close(write_);
}

void StartReport::Failed(StartStep step) const {
  const int said[2] = {static_cast<int>(step), errno};
  if (write_ >= 0) (void)!write(write_, said, sizeof said);
  _exit(127);
}

std::string StartReport::Read(const std::string& program) {
  if (write_ >= 0) close(write_);
  write_ = -1;
  if (read_ < 0) return "";
  int said[2] = {0, 0};
  ssize_t got = 0;
  do {
    got = read(read_, said, sizeof said);
  } while (got < 0 && errno == EINTR);
  if (got != static_cast<ssize_t>(sizeof said)) return "";
  const char* step = said[0] == static_cast<int>(StartStep::Prepare) ? "cannot become the user for "
                     : said[0] == static_cast<int>(StartStep::Trace) ? "cannot trace "
                                                                     : "cannot start ";
  return step + program + ": " + std::strerror(said[1]);
}

}  // namespace faults
