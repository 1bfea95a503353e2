// Name ... As, which never replaces: an exclusive rename where the file system has one, and only
// where it has not, a link and an unlink (or, for a folder, a reserved empty folder).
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

bool Unsupported(int err) {
  return err == EINVAL || err == ENOSYS || err == ENOTSUP;
}

// Not atomic: between the link and the unlink both names exist, and a failing unlink leaves the
// new name removed again so that the file keeps exactly one name.
int LinkThenUnlink(const std::string& from, const std::string& to) {
  if (link(from.c_str(), to.c_str()) != 0) return errno;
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

bool SameEntry(const struct stat& a, const std::string& path) {
  struct stat b {};
  return lstat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

void ForceRenameFallback(bool on) {
  forceFallback = on;
}

namespace detail {

int RenameNoReplace(const std::string& from, const std::string& to, bool isFolder) {
  if (!forceFallback) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (!Unsupported(errno)) return errno;
  }
  return isFolder ? ReserveThenRename(from, to) : LinkThenUnlink(from, to);
}

}  // namespace detail

FileStatus RenameEntry(std::string_view from, std::string_view to) {
  if (FileStatus fault = detail::TakeFault(); !fault) return fault;
  if (!detail::LastNameValid(to)) return Fail(FileError::InvalidName, EINVAL);
  detail::Resolved source;
  if (FileError e = detail::Resolve(from, source); e != FileError::None) return Fail(e);
  if (!source.exists) return Fail(FileError::NotFound, ENOENT);
  if (source.isMountRoot) return Fail(FileError::AccessDenied, EBUSY);
  detail::Target target;
  if (FileError e = detail::ResolveTarget(to, target); e != FileError::None) return Fail(e);
  bool caseOnly = false;
  for (const std::string& v : target.variants) {
    if (!SameEntry(source.st, detail::JoinHost(target.folder.host, v))) {
      return Fail(FileError::AlreadyExists, EEXIST);
    }
    caseOnly = true;
  }
  if (caseOnly && target.host == source.host) return {};
  const bool isFolder = S_ISDIR(source.st.st_mode);
  int err = detail::RenameNoReplace(source.host, target.host, isFolder);
  // A file system that ignores case reports the file itself as the existing target.
  if (err == EEXIST && caseOnly)
    err = rename(source.host.c_str(), target.host.c_str()) == 0 ? 0 : errno;
  if (err != 0) return StatusFromErrno(err);
  const bool sameFolder = source.folder == target.folder.host;
  detail::NoteRenamed(target.folder.host, target.folderStat, sameFolder ? source.name : "",
                      target.name);
  if (!sameFolder) {
    detail::ForgetFolder(source.folder);
    const int64_t bits =
        isFolder || !S_ISLNK(source.st.st_mode) ? detail::ReadStoredBits(target.host) : -1;
    if (bits > 0 && (bits & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0) {
      (void)detail::MarkFolderFlagged(target.folder.host);
    }
  }
  if (isFolder) detail::ForgetFolder(source.host);
  if (isFolder) RememberSpelling(target.folder.realWin + "\\" + target.name);
  return {};
}

}  // namespace win
