// Name ... As, which never replaces: an exclusive rename where the file system has one; where it
// has not, a link and an unlink, or (without links, as on FAT) a reserved empty entry of our own.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/files/files_internal.h"

namespace win {
namespace {

using detail::Fail;
using detail::StatusFromErrno;

std::atomic<bool> forceFallback{false};

// A file system without hard links either (FAT, exFAT): the target name is reserved by an empty
// file of our own, made exclusively, which the rename then replaces; only our own empty file is
// ever replaced.
int ReserveFileThenRename(const std::string& from, const std::string& to) {
  const int fd = open(to.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  close(fd);
  if (rename(from.c_str(), to.c_str()) != 0) {
    const int err = errno;
    unlink(to.c_str());
    return err;
  }
  return 0;
}

// Not atomic: between the link and the unlink both names exist, and a failing unlink leaves the
// new name removed again so that the file keeps exactly one name.
int LinkThenUnlink(const std::string& from, const std::string& to) {
  if (link(from.c_str(), to.c_str()) != 0) {
    const int err = errno;
    if (err == EPERM || err == ENOTSUP || err == ENOSYS) return ReserveFileThenRename(from, to);
    return err;
  }
  if (unlink(from.c_str()) != 0) {
    const int err = errno;
    unlink(to.c_str());
    return err;
  }
  return 0;
}

// A folder cannot be linked; the target name is reserved by an empty folder of our own, which a
// plain rename may replace, since an empty folder only we made holds nothing of the user's.
int ReserveThenRename(const std::string& from, const std::string& to) {
  if (mkdir(to.c_str(), 0700) != 0) return errno;
  if (rename(from.c_str(), to.c_str()) != 0) {
    const int err = errno;
    rmdir(to.c_str());
    return err;
  }
  return 0;
}

// Whether the folder of `path` (in `dir`, or AT_FDCWD for a whole path) lists its last name
// spelled exactly so.
bool ListsAsSpelled(int dir, const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int fd = openat(dir, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;
  DIR* listing = fdopendir(fd);
  if (listing == nullptr) {
    close(fd);
    return true;
  }
  bool listed = false;
  while (const dirent* entry = readdir(listing)) {
    if (name == entry->d_name) {
      listed = true;
      break;
    }
  }
  closedir(listing);
  return listed;
}

bool SameEntry(const struct stat& a, const std::string& path) {
  struct stat b {};
  return lstat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

void ForceRenameFallback(bool on) {
  forceFallback = on;
}

namespace detail {

bool RenameFallbackForced() {
  return forceFallback;
}

bool RenameUnsupported(int err) {
  return err == EINVAL || err == ENOSYS || err == ENOTSUP;
}

int RenameNoReplaceAt(int fromDir, const std::string& from, int toDir, const std::string& to,
                      const std::string& fromPath, const std::string& toPath) {
  if (!forceFallback) {
    if (renameat2(fromDir, from.c_str(), toDir, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (!RenameUnsupported(errno)) return errno;
  }
  struct stat st {};
  if (lstat(fromPath.c_str(), &st) != 0) return errno;
  return S_ISDIR(st.st_mode) ? ReserveThenRename(fromPath, toPath)
                             : LinkThenUnlink(fromPath, toPath);
}

int RenameNoReplace(const std::string& from, const std::string& to, bool) {
  return RenameNoReplaceAt(AT_FDCWD, from, AT_FDCWD, to, from, to);
}

int RenameCaseOnly(int dir, const std::string& from, const std::string& to) {
  struct stat a {};
  struct stat b {};
  if (fstatat(dir, from.c_str(), &a, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  // Another program may have made the very name meanwhile: that file is never replaced.
  if (fstatat(dir, to.c_str(), &b, AT_SYMLINK_NOFOLLOW) != 0 || a.st_dev != b.st_dev) return EEXIST;
  // A FUSE file system that keeps no inode numbers of its own (exfat-fuse, fusefat, smbnetfs)
  // numbers each spelling apart. There the new name is the file itself when the folder does not
  // list it as spelled: the file system found it by folding it onto an entry, and a folder that
  // folds case holds one entry per folded name, the file being renamed.
  if (a.st_ino != b.st_ino && (S_ISDIR(a.st_mode) != S_ISDIR(b.st_mode) ||
                               ListsAsSpelled(dir, to) || !ListsAsSpelled(dir, from))) {
    return EEXIST;
  }
  return renameat(dir, from.c_str(), dir, to.c_str()) == 0 ? 0 : errno;
}

}  // namespace detail

namespace {

// Renames a source spelled as on disk; ENOENT tells the caller to resolve the source fully.
int TryRename(const detail::Resolved& source, const detail::Target& target) {
  bool caseOnly = false;
  if (!target.variants.empty()) {
    struct stat st {};
    if (lstat(source.host.c_str(), &st) != 0) return errno;
    for (const std::string& v : target.variants) {
      if (!SameEntry(st, detail::JoinHost(target.folder.host, v))) return EEXIST;
      caseOnly = true;
    }
  }
  if (caseOnly && target.host == source.host) return 0;
  const bool relative = target.dirFd() >= 0 && source.folder == target.folder.host;
  const int dir = relative ? target.dirFd() : AT_FDCWD;
  int err =
      detail::RenameNoReplaceAt(dir, relative ? source.name : source.host, dir,
                                relative ? target.name : target.host, source.host, target.host);
  // A file system that ignores case reports the file itself as the existing target.
  if (err == EEXIST && caseOnly) err = detail::RenameCaseOnly(AT_FDCWD, source.host, target.host);
  return err;
}

void NoteRename(const detail::Resolved& source, const detail::Target& target) {
  const bool sameFolder = source.folder == target.folder.host;
  detail::NoteRenamed(target.folder.host, target.folderStat, sameFolder ? source.name : "",
                      target.name);
  detail::ForgetFolder(source.host);
  if (sameFolder) return;
  detail::ForgetFolder(source.folder);
  const int64_t bits = detail::ReadStoredBits(target.host);
  if (bits > 0 && (bits & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0) {
    (void)detail::MarkFolderFlagged(target.folder.host);
  }
}

}  // namespace

namespace detail {

FileStatus RenameTo(std::string_view from, std::string_view to) {
  detail::Resolved source;
  if (FileError e = detail::Candidate(from, source); e != FileError::None) return Fail(e);
  if (source.isMountRoot) return Fail(FileError::AccessDenied, EBUSY);
  detail::Target target;
  if (FileError e = detail::ResolveTarget(to, target); e != FileError::None) return Fail(e);
  int err = TryRename(source, target);
  if (err == ENOENT || err == ENOTDIR) {
    const std::string tried = source.host;
    if (FileError e = detail::Resolve(from, source); e != FileError::None) return Fail(e);
    if (!source.exists) return Fail(FileError::NotFound, ENOENT);
    if (source.host != tried) err = TryRename(source, target);
  }
  if (err != 0) return StatusFromErrno(err);
  NoteRename(source, target);
  return {};
}

}  // namespace detail

FileStatus RenameEntry(std::string_view from, std::string_view to) {
  if (FileStatus fault = detail::TakeFault(); !fault) return fault;
  if (!detail::LastNameValid(to)) return Fail(FileError::InvalidName, EINVAL);
  return detail::RenameTo(from, to);
}

FileStatus RestoreEntryName(std::string_view from, std::string_view to) {
  if (FileStatus fault = detail::TakeFault(); !fault) return fault;
  if (!detail::LastNameValid(to, NameOrigin::Carried)) return Fail(FileError::InvalidName, EINVAL);
  return detail::RenameTo(from, to);
}

}  // namespace win
