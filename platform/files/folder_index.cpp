// A cache of folders' names by folded form, so that a case-insensitive lookup in a folder of
// 30,000 files does not read the whole folder every time. An index is trusted only while the
// folder's identity and change times are those it was read at; the layer's own changes update it
// in place (a change by another program in the same instant as ours could be missed until the
// folder changes again).
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <list>
#include <mutex>
#include <unordered_map>

#include "platform/files/files_internal.h"

namespace win::detail {
namespace {

constexpr size_t kFolders = 4;

struct Snapshot {
  dev_t dev = 0;
  ino_t ino = 0;
  timespec mtime{};
  timespec ctime{};
  bool operator==(const Snapshot& o) const {
    return dev == o.dev && ino == o.ino && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec &&
           ctime.tv_nsec == o.ctime.tv_nsec;
  }
};

Snapshot SnapshotOf(const struct stat& st) {
  return {st.st_dev, st.st_ino, st.st_mtim, st.st_ctim};
}

struct Index {
  std::string host;
  Snapshot snapshot;
  std::unordered_map<std::string, std::vector<std::string>> names;
  std::shared_ptr<FolderHandle> handle;
};

// A descriptor of the folder, kept only when it is the folder that was validated.
std::shared_ptr<FolderHandle> OpenHandle(const std::string& host, const Snapshot& snapshot) {
  auto handle = std::make_shared<FolderHandle>();
  handle->fd = open(host.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  struct stat st {};
  if (handle->fd < 0 || fstat(handle->fd, &st) != 0 || st.st_dev != snapshot.dev ||
      st.st_ino != snapshot.ino) {
    return nullptr;
  }
  return handle;
}

std::mutex& IndexMutex() {
  static std::mutex m;
  return m;
}
std::list<Index>& Indexes() {
  static std::list<Index> indexes;
  return indexes;
}

std::list<Index>::iterator Find(const std::string& host) {
  auto& all = Indexes();
  return std::find_if(all.begin(), all.end(), [&](const Index& i) { return i.host == host; });
}

void Add(Index& index, std::string_view name) {
  auto& list = index.names[FoldCase(name)];
  if (std::find(list.begin(), list.end(), name) == list.end()) list.emplace_back(name);
}

void Remove(Index& index, std::string_view name) {
  auto found = index.names.find(FoldCase(name));
  if (found == index.names.end()) return;
  auto& list = found->second;
  list.erase(std::remove(list.begin(), list.end(), name), list.end());
  if (list.empty()) index.names.erase(found);
}

bool Read(Index& index) {
  const int fd = open(index.host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  index.names.clear();
  const bool read = ReadFolderNames(fd, [&](std::string_view name) { Add(index, name); });
  close(fd);
  return read;
}

}  // namespace

bool ReadFolderNames(int folderFd, const std::function<void(std::string_view)>& each) {
  // The folder's own descriptor keeps its place; the listing reads through one of its own.
  const int fd = openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  DIR* dir = fdopendir(fd);
  if (dir == nullptr) {
    close(fd);
    return false;
  }
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") each(name);
  }
  closedir(dir);
  return true;
}

FolderHandle::~FolderHandle() {
  if (fd >= 0) close(fd);
}

std::vector<std::string> CaseVariants(const std::string& folderHost, const struct stat& folderStat,
                                      std::string_view foldedName,
                                      std::shared_ptr<const FolderHandle>* handle) {
  std::lock_guard lock(IndexMutex());
  auto& all = Indexes();
  auto it = Find(folderHost);
  if (it == all.end() || !(it->snapshot == SnapshotOf(folderStat))) {
    if (it != all.end()) all.erase(it);
    Index fresh;
    fresh.host = folderHost;
    fresh.snapshot = SnapshotOf(folderStat);
    if (!Read(fresh)) return {};
    fresh.handle = OpenHandle(folderHost, fresh.snapshot);
    all.push_front(std::move(fresh));
    if (all.size() > kFolders) all.pop_back();
    it = all.begin();
  } else if (it != all.begin()) {
    all.splice(all.begin(), all, it);
    it = all.begin();
  }
  if (handle != nullptr) *handle = it->handle;
  auto found = it->names.find(std::string(foldedName));
  if (found == it->names.end()) return {};
  std::vector<std::string> variants = found->second;
  std::sort(variants.begin(), variants.end());
  return variants;
}

void NoteRenamed(const std::string& folderHost, const struct stat& before, std::string_view removed,
                 std::string_view added) {
  std::lock_guard lock(IndexMutex());
  auto it = Find(folderHost);
  if (it == Indexes().end()) return;
  struct stat now {};
  // The descriptor is the folder validated at the start of the operation, and cheaper to ask.
  const int r = it->handle ? fstat(it->handle->fd, &now) : stat(folderHost.c_str(), &now);
  if (!(it->snapshot == SnapshotOf(before)) || r != 0) {
    Indexes().erase(it);
    return;
  }
  if (!removed.empty()) Remove(*it, removed);
  if (!added.empty()) Add(*it, added);
  it->snapshot = SnapshotOf(now);
}

void ForgetFolder(const std::string& folderHost) {
  std::lock_guard lock(IndexMutex());
  auto it = Find(folderHost);
  if (it != Indexes().end()) Indexes().erase(it);
}

void ClearFolderIndex() {
  std::lock_guard lock(IndexMutex());
  Indexes().clear();
}

}  // namespace win::detail
