#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/files_internal.h"

namespace win {

using detail::Fail;
using detail::LastNameValid;
using detail::StatusFromErrno;

namespace detail {

bool LastNameValid(std::string_view path) {
  while (path.size() > 2 && (path.back() == '\\' || path.back() == '/')) path.remove_suffix(1);
  const size_t sep = path.find_last_of("\\/");
  const std::string_view name = sep == std::string_view::npos
                                    ? path.substr(std::min<size_t>(2, path.size()))
                                    : path.substr(sep + 1);
  return IsValidName(name);
}

}  // namespace detail

FileStatus CreateFolder(std::string_view path) {
  if (FileStatus fault = detail::TakeFault(); !fault) return fault;
  if (!LastNameValid(path)) return Fail(FileError::InvalidName, EINVAL);
  detail::Target t;
  if (FileError e = detail::ResolveTarget(path, t); e != FileError::None) return Fail(e);
  if (!t.variants.empty()) return Fail(FileError::AlreadyExists, EEXIST);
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

FileStatus DeleteFile(std::string_view path) {
  if (FileStatus fault = detail::TakeFault(); !fault) return fault;
  detail::Resolved r;
  if (FileError e = detail::Resolve(path, r); e != FileError::None) return Fail(e);
  if (!r.exists) return Fail(FileError::NotFound, ENOENT);
  if (S_ISDIR(r.st.st_mode)) return Fail(FileError::IsAFolder, EISDIR);
  // As on Windows, a read-only file is not deleted until its attribute is cleared.
  if (!S_ISLNK(r.st.st_mode) && (r.st.st_mode & S_IWUSR) == 0) {
    return Fail(FileError::AccessDenied, EACCES);
  }
  if (unlink(r.host.c_str()) != 0) return StatusFromErrno(errno);
  detail::ForgetFolder(r.folder);
  return {};
}

}  // namespace win
