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
#include <bit>
#include <cstdint>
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

// Folded names are looked up as they come, without a copy of each.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// Which folded names an index may hold, one bit of a table per name's hash: a name whose bit is
// clear is in the folder in no case, which the lookup of a missing name (the common question)
// learns from one word instead of the table of names. A removed name leaves its bit set and then
// costs a lookup in the table; the bits are laid out again as the names grow.
class NameFilter {
 public:
  void Clear() { words_.clear(); }
  bool Empty() const { return words_.empty(); }
  // About sixteen bits a name, so that one missing name in sixteen reaches the table.
  void Size(std::size_t names) {
    words_.assign(std::bit_ceil(std::max<std::size_t>(names * 16 / 64, 16)), 0);
  }
  bool Crowded(std::size_t names) const { return names * 8 > words_.size() * 64; }
  void Set(std::size_t hash) { words_[Word(hash)] |= Bit(hash); }
  bool MayHold(std::size_t hash) const {
    return words_.empty() || (words_[Word(hash)] & Bit(hash));
  }

 private:
  std::size_t Word(std::size_t hash) const { return (hash >> 6) & (words_.size() - 1); }
  static uint64_t Bit(std::size_t hash) { return uint64_t{1} << (hash & 63); }
  std::vector<uint64_t> words_;
};

struct Index {
  std::string host;
  Snapshot snapshot;
  std::unordered_map<std::string, std::vector<std::string>, NameHash, std::equal_to<>> names;
  NameFilter filter;
  std::shared_ptr<FolderHandle> handle;
};

void LayOutFilter(Index& index) {
  index.filter.Size(index.names.size());
  for (const auto& entry : index.names) index.filter.Set(NameHash{}(entry.first));
}

// A descriptor of the folder, kept only when it is the folder that was validated.
std::shared_ptr<FolderHandle> OpenHandle(const std::string& host, const Snapshot& snapshot) {
  auto handle = std::make_shared<FolderHandle>();
  handle->fd = open(host.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  struct stat st {};
  if (handle->fd < 0 || fstat(handle->fd, &st) != 0 || st.st_dev != snapshot.dev ||
      st.st_ino != snapshot.ino) {
    return nullptr;
  }
  handle->dev = st.st_dev;
  handle->ino = st.st_ino;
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
  const std::string folded = FoldCase(name);
  auto& list = index.names[folded];
  if (std::find(list.begin(), list.end(), name) == list.end()) list.emplace_back(name);
  if (index.filter.Empty()) return;
  if (index.filter.Crowded(index.names.size())) {
    LayOutFilter(index);
  } else {
    index.filter.Set(NameHash{}(folded));
  }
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
  index.filter.Clear();
  const bool read = ReadFolderNames(fd, [&](std::string_view name) { Add(index, name); });
  close(fd);
  LayOutFilter(index);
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
  if (!it->filter.MayHold(NameHash{}(foldedName))) return {};
  auto found = it->names.find(foldedName);
  if (found == it->names.end()) return {};
  std::vector<std::string> variants = found->second;
  std::sort(variants.begin(), variants.end());
  return variants;
}

std::shared_ptr<const FolderHandle> IndexedFolder(const std::string& folderHost) {
  std::lock_guard lock(IndexMutex());
  auto it = Find(folderHost);
  if (it == Indexes().end()) return nullptr;
  return it->handle;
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
