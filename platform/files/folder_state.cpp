// When a folder's state can vouch for a listing read before. A change of the folder's entries
// moves its modification and change times, but only by the file system's clock: a clock that
// counts in ticks gives a change made just after a reading the same time as the folder had, unless
// the folder had been quiet for longer than a tick when it was read. Linux 6.13 and later stamp a
// change of a folder whose times were just asked for with the fine clock on the local file systems
// below, so no quiet time is needed there. Other file systems keep times of seconds (FAT), times a
// server sets (NFS, SMB) or times of their own (FUSE): their listings are always read again.
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/utsname.h>
#include <time.h>

#include <cstdio>

#include "platform/files/files_internal.h"

namespace win::detail {
namespace {

constexpr int64_t kTickNs = 25'000'000;  // longer than the tick of any kernel's clock

bool FineTimes(long type) {
  constexpr long kExt = 0xEF53, kTmpfs = 0x01021994, kXfs = 0x58465342, kBtrfs = 0x9123683E;
  return type == kExt || type == kTmpfs || type == kXfs || type == kBtrfs;
}

bool StampsAfterQuestion() {
  utsname name{};
  int major = 0, minor = 0;
  if (uname(&name) != 0 || std::sscanf(name.release, "%d.%d", &major, &minor) != 2) return false;
  return major > 6 || (major == 6 && minor >= 13);
}

int64_t Ns(const timespec& t) {
  return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

}  // namespace

FolderState StateOfFolder(int fd) {
  FolderState state;
  struct stat st {};
  struct statfs fs {};
  timespec now{};
  if (fstat(fd, &st) != 0 || fstatfs(fd, &fs) != 0 || clock_gettime(CLOCK_REALTIME, &now) != 0)
    return state;
  state.volume = st.st_dev;
  state.file = st.st_ino;
  state.modifiedNs = Ns(st.st_mtim);
  state.changedNs = Ns(st.st_ctim);
  // The kernel's answer is the same for the whole run.
  static const bool stamped = StampsAfterQuestion();
  const bool quiet = state.changedNs < Ns(now) - kTickNs && state.modifiedNs < Ns(now) - kTickNs;
  state.reusable = FineTimes(long(fs.f_type)) && (stamped || quiet);
  return state;
}

bool SameFolderState(const struct stat& st, const FolderState& state) {
  return S_ISDIR(st.st_mode) && uint64_t(st.st_dev) == state.volume &&
         uint64_t(st.st_ino) == state.file && Ns(st.st_mtim) == state.modifiedNs &&
         Ns(st.st_ctim) == state.changedNs;
}

}  // namespace win::detail
