// The copy of a folder's files, for the backup and the undo: the source is walked by its host
// names and every file is opened and written relative to the two folders, so no path is resolved
// again per file.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/files/copy_writers.h"
#include "platform/files/files_internal.h"

namespace win {
namespace {

using detail::Fail;
using detail::Fd;
using detail::StatusFromErrno;

struct Entry {
  std::string name;
  unsigned char type = DT_UNKNOWN;
};

// The entries of the folder, read in full before any is copied.
bool ReadEntries(int folder, std::vector<Entry>& entries) {
  const int listing = dup(folder);
  DIR* dir = listing >= 0 ? fdopendir(listing) : nullptr;
  if (dir == nullptr) {
    if (listing >= 0) close(listing);
    return false;
  }
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == ".." || !detail::Addressable(name)) continue;
    entries.push_back({std::string(name), entry->d_type});
  }
  closedir(dir);
  return true;
}

// The kind of an entry as the listing gives it; asked of the host only where it does not.
unsigned char TypeOf(int folder, const Entry& entry) {
  if (entry.type != DT_UNKNOWN) return entry.type;
  struct stat st {};
  if (fstatat(folder, entry.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return DT_UNKNOWN;
  if (S_ISREG(st.st_mode)) return DT_REG;
  if (S_ISDIR(st.st_mode)) return DT_DIR;
  return S_ISLNK(st.st_mode) ? DT_LNK : DT_UNKNOWN;
}

struct Folders {
  int source = -1;
  const std::string& sourceHost;
  int destination = -1;
  const std::string& destinationHost;
  CopyPlace place;
  bool flagged = false;  // the source is marked as holding flagged entries
};

FileStatus CopyOne(const Folders& f, const std::string& name, bool& flagged) {
  // An injected failure strikes after part of the copy is written, as a full disk would.
  const FileStatus fault = detail::TakeFault();
  Fd in(openat(f.source, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat st {};
  bool isLink = false;
  if (in.get() < 0) {
    const int err = errno;
    isLink = err == ELOOP && fstatat(f.source, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
             S_ISLNK(st.st_mode);
    if (!isLink) return StatusFromErrno(err);
  } else if (fstat(in.get(), &st) != 0) {
    return StatusFromErrno(errno);
  }
  if (S_ISDIR(st.st_mode)) return Fail(FileError::IsAFolder, EISDIR);
  if (!S_ISREG(st.st_mode) && !isLink) return Fail(FileError::AccessDenied, EPERM);
  const detail::CopyTarget to{f.destination, f.destinationHost, name};
  if (isLink) {
    const int err = detail::CopyLink(detail::JoinHost(f.sourceHost, name), st, to, fault);
    return err == 0 ? FileStatus{} : StatusFromErrno(err);
  }
  const detail::CopyMetadata meta = detail::ReadCopyMetadata(in.get(), st, f.flagged);
  bool unsupported = false;
  int err = f.place == CopyPlace::Checked
                ? detail::CopyInPlace(in.get(), st, meta, to, fault)
                : detail::CopyAnonymous(in.get(), st, meta, to, fault, unsupported);
  if (err == EEXIST || unsupported) {
    const FileStatus free = detail::CheckDestination(detail::JoinHost(to.folder, name), st);
    if (!free) return free;
    lseek(in.get(), 0, SEEK_SET);
    err = detail::CopyReplacing(in.get(), st, meta, to, fault);
  }
  if (err != 0) return StatusFromErrno(err);
  flagged = flagged || meta.flagged;
  return {};
}

FileStatus OpenFolder(std::string_view path, std::string& host, Fd& fd) {
  detail::Resolved r;
  if (FileError e = detail::Resolve(path, r); e != FileError::None) return Fail(e);
  if (!r.exists) return Fail(FileError::NotFound, ENOENT);
  fd.reset(open(r.host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) return StatusFromErrno(errno);
  host = std::move(r.host);
  return {};
}

}  // namespace

FileStatus CopyFolderFiles(std::string_view source, std::string_view destination, CopyPlace place,
                           const CopyMet& met) {
  std::string sourceHost, destinationHost;
  Fd from, to;
  if (FileStatus s = OpenFolder(source, sourceHost, from); !s) return s;
  if (FileStatus s = OpenFolder(destination, destinationHost, to); !s) return s;
  std::vector<Entry> entries;
  if (!ReadEntries(from.get(), entries)) return StatusFromErrno(errno);
  // Outside a marked folder only the archive bit can be stored, and nothing relies on it.
  const bool marked = detail::FolderFlagged(from.get());
  const Folders folders{from.get(), sourceHost, to.get(), destinationHost, place, marked};
  bool flagged = false;
  for (const Entry& entry : entries) {
    const unsigned char type = TypeOf(from.get(), entry);
    if (type == DT_DIR) {
      met(entry.name, true, {});
    } else if (type == DT_REG || type == DT_LNK) {
      const FileStatus copied = CopyOne(folders, entry.name, flagged);
      // The destination's name index, if one is kept, no longer holds: `met` may look there.
      detail::ForgetFolder(destinationHost);
      met(entry.name, false, copied);
    }
  }
  if (flagged) (void)detail::MarkFolderFlagged(destinationHost);
  return {};
}

}  // namespace win
