// Small files read again and again (the picture reader's exif.ini, the settings file) are kept
// between reads. A kept read is trusted only while nothing that decided it has changed:
// - the drive table and the remembered spellings (they decide which entry a path names);
// - the folder as spelled (its identity and change times, which move when an entry in it is
//   added, removed or renamed, so that a file created later, in any case, is seen);
// - the file itself (identity, size and change times).
// The folder must exist as spelled: then no step above it is decided without regard to case,
// and an entry that exists as spelled stays the one that resolving prefers. Change times are
// trusted only once they are older than the host clock's coarse tick (the settle time), since
// a change in the same tick as the read could leave them as they were.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <list>
#include <mutex>

#include "platform/files/files_internal.h"

namespace win {
namespace {

constexpr std::size_t kEntries = 8;
constexpr std::size_t kLargestKept = 1 << 20;

std::atomic<int64_t> settleNanoseconds{3'000'000'000};

struct Stamp {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  timespec mtime{};
  timespec ctime{};
  bool operator==(const Stamp& o) const {
    return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec &&
           ctime.tv_nsec == o.ctime.tv_nsec;
  }
};

Stamp StampOf(const struct stat& st) {
  return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

int64_t Nanoseconds(const timespec& t) {
  return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

bool Settled(const Stamp& stamp) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const int64_t limit = Nanoseconds(now) - settleNanoseconds.load();
  return Nanoseconds(stamp.mtime) <= limit && Nanoseconds(stamp.ctime) <= limit;
}

struct Generations {
  uint64_t table = 0;
  uint64_t spelling = 0;
  bool operator==(const Generations&) const = default;
};

Generations Current() {
  return {detail::CurrentTable()->generation, detail::SpellingGeneration()};
}

struct Entry {
  std::string path;
  std::size_t limit = 0;
  Generations generations;
  std::string folderHost;
  Stamp folder;
  bool exists = false;
  std::string fileHost;
  Stamp file;
  std::string bytes;
};

struct Cache {
  std::mutex mutex;
  std::list<Entry> entries;  // most recent first
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

bool StatStamp(const std::string& host, Stamp& stamp) {
  struct stat st {};
  if (stat(host.c_str(), &st) != 0) return false;
  stamp = StampOf(st);
  return true;
}

bool StillValid(const Entry& e) {
  Stamp now;
  if (!(e.generations == Current())) return false;
  if (!StatStamp(e.folderHost, now) || !(now == e.folder)) return false;
  return !e.exists || (StatStamp(e.fileHost, now) && now == e.file);
}

// Reads the file afresh; `keep` tells whether the outcome may be kept in `entry`.
bool ReadFresh(std::string_view path, std::size_t limit, Entry& entry, bool& keep) {
  keep = false;
  entry.bytes.clear();
  entry.generations = Current();
  detail::Resolved spelled;
  detail::Resolved found;
  if (detail::Candidate(path, spelled) != FileError::None || spelled.isMountRoot) return false;
  struct stat folderSt {};
  const bool folderStable = stat(spelled.folder.c_str(), &folderSt) == 0 &&
                            S_ISDIR(folderSt.st_mode) && Settled(StampOf(folderSt));
  if (detail::Resolve(path, found) != FileError::None) return false;
  entry.folderHost = spelled.folder;
  entry.folder = StampOf(folderSt);
  entry.fileHost = found.host;
  entry.exists = found.exists;
  const bool keepable = folderStable && found.folder == spelled.folder;
  if (!found.exists) {
    keep = keepable;
    return false;
  }
  const int fd = open(found.host.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok =
      fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      detail::ReadAt(fd, 0, std::min(limit, static_cast<std::size_t>(st.st_size)), entry.bytes);
  close(fd);
  if (!ok) return false;
  entry.file = StampOf(st);
  keep = keepable && Settled(entry.file) && entry.bytes.size() <= kLargestKept;
  return true;
}

}  // namespace

void SetCacheSettleTime(int milliseconds) {
  settleNanoseconds = static_cast<int64_t>(milliseconds) * 1'000'000;
}

bool ReadFileBytesCached(std::string_view path, std::string& bytes, std::size_t limit) {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  for (auto it = cache.entries.begin(); it != cache.entries.end(); ++it) {
    if (it->path != path || it->limit != limit) continue;
    if (StillValid(*it)) {
      cache.entries.splice(cache.entries.begin(), cache.entries, it);
      bytes = it->exists ? it->bytes : std::string();
      return it->exists;
    }
    cache.entries.erase(it);
    break;
  }
  Entry entry;
  entry.path = std::string(path);
  entry.limit = limit;
  bool keep = false;
  const bool read = ReadFresh(path, limit, entry, keep);
  bytes = read ? entry.bytes : std::string();
  if (!keep) return read;
  cache.entries.push_front(std::move(entry));
  if (cache.entries.size() > kEntries) cache.entries.pop_back();
  return read;
}

}  // namespace win
