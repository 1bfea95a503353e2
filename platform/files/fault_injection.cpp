#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/files_internal.h"

namespace win {
namespace {

struct Fault {
  int remaining;
  FileError error;
  int count;                     // operations that fail from the chosen one on
  std::function<void()> action;  // runs instead of a failure
};

std::mutex& FaultMutex() {
  static std::mutex m;
  return m;
}
std::vector<Fault>& Faults() {
  static std::vector<Fault> faults;
  return faults;
}
int64_t& OperationCount() {
  static int64_t count = 0;
  return count;
}

struct Unreachable {
  std::string host;  // the folder's host path
  int sysErrno = 0;
};
std::vector<Unreachable>& UnreachableFolders() {
  static std::vector<Unreachable> folders;
  return folders;
}
// Lookups ask on every resolve; without an unreachable folder they do not take the lock.
std::atomic<bool> anyUnreachable{false};

}  // namespace

void InjectFault(int nth, FileError error, int count) {
  if (nth < 1 || count < 1 || error == FileError::None) return;
  std::lock_guard lock(FaultMutex());
  Faults().push_back({nth, error, count, {}});
}

void InjectAction(int nth, std::function<void()> action) {
  if (nth < 1 || !action) return;
  std::lock_guard lock(FaultMutex());
  Faults().push_back({nth, FileError::None, 1, std::move(action)});
}

void InjectUnreachable(std::string_view winFolder, int sysErrno) {
  std::string host;
  if (sysErrno == 0 || !ResolvePath(winFolder, host)) return;
  std::lock_guard lock(FaultMutex());
  UnreachableFolders().push_back({host, sysErrno});
  anyUnreachable = true;
}

void ClearFaults() {
  std::lock_guard lock(FaultMutex());
  Faults().clear();
  UnreachableFolders().clear();
  anyUnreachable = false;
}

int64_t FileOperationCount() {
  std::lock_guard lock(FaultMutex());
  return OperationCount();
}

namespace detail {

int UnreachableErrno(const std::string& host) {
  if (!anyUnreachable) return 0;
  std::lock_guard lock(FaultMutex());
  for (const Unreachable& folder : UnreachableFolders()) {
    const bool inside = host.compare(0, folder.host.size(), folder.host) == 0 &&
                        (host.size() == folder.host.size() || host[folder.host.size()] == '/');
    if (inside) return folder.sysErrno;
  }
  return 0;
}

FileStatus TakeFault() {
  std::vector<std::function<void()>> due;
  FileStatus hit;
  {
    std::lock_guard lock(FaultMutex());
    ++OperationCount();
    std::vector<Fault>& faults = Faults();
    for (auto it = faults.begin(); it != faults.end();) {
      if (--it->remaining > 0) {
        ++it;
        continue;
      }
      if (it->action) {
        due.push_back(std::move(it->action));
      } else if (hit.ok()) {
        hit = Fail(it->error, ErrnoFor(it->error));
      }
      if (it->action || --it->count < 1) {
        it = faults.erase(it);
        continue;
      }
      it->remaining = 1;
      ++it;
    }
  }
  // Outside the lock: an action may itself use the file layer (another program at work).
  for (const auto& action : due) action();
  return hit;
}

}  // namespace detail
}  // namespace win
