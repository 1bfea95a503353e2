#include <mutex>
#include <vector>

#include "platform/files/files_internal.h"

namespace win {
namespace {

struct Fault {
  int remaining;
  FileError error;
};

std::mutex& FaultMutex() {
  static std::mutex m;
  return m;
}
std::vector<Fault>& Faults() {
  static std::vector<Fault> faults;
  return faults;
}

}  // namespace

void InjectFault(int nth, FileError error) {
  if (nth < 1 || error == FileError::None) return;
  std::lock_guard lock(FaultMutex());
  Faults().push_back({nth, error});
}

void ClearFaults() {
  std::lock_guard lock(FaultMutex());
  Faults().clear();
}

namespace detail {

FileStatus TakeFault() {
  std::lock_guard lock(FaultMutex());
  std::vector<Fault>& faults = Faults();
  FileStatus hit;
  for (auto it = faults.begin(); it != faults.end();) {
    if (--it->remaining > 0) {
      ++it;
      continue;
    }
    if (hit.ok()) hit = Fail(it->error, ErrnoFor(it->error));
    it = faults.erase(it);
  }
  return hit;
}

}  // namespace detail
}  // namespace win
