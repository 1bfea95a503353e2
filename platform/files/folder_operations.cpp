#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/files_internal.h"

namespace win {

using detail::Fail;
using detail::StatusFromErrno;

FileStatus CreateFolder(std::string_view path, NameOrigin origin) {
  if (FileStatus fault = detail::TakeFault(); !fault) return fault;
  if (!detail::LastNameValid(path, origin)) return Fail(FileError::InvalidName, EINVAL);
  detail::Target t;
  if (FileError e = detail::ResolveTarget(path, t); e != FileError::None) return Fail(e);
  // The file system itself refuses a carried name it folds onto another (FAT, exFAT).
  if (origin == NameOrigin::Made && !t.variants.empty())
    return Fail(FileError::AlreadyExists, EEXIST);
  if (mkdir(t.host.c_str(), 0777) != 0) return StatusFromErrno(errno);
  detail::NoteRenamed(t.folder.host, t.folderStat, {}, t.name);
  return {};
}

FileStatus RemoveFolder(std::string_view path) {
  if (FileStatus fault = detail::TakeFault(); !fault) return fault;
  detail::Resolved r;
  if (FileError e = detail::Resolve(path, r); e != FileError::None) return Fail(e);
  if (!r.exists) return Fail(FileError::NotFound, ENOENT);
  if (r.isMountRoot) return Fail(FileError::AccessDenied, EBUSY);
  if (!S_ISDIR(r.st.st_mode)) return Fail(FileError::NotAFolder, ENOTDIR);
  if (rmdir(r.host.c_str()) != 0) {
    const int err = errno;
    return StatusFromErrno(err == EEXIST ? ENOTEMPTY : err);
  }
  detail::ForgetFolder(r.folder);
  detail::ForgetFolder(r.host);
  return {};
}

}  // namespace win
