#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/files_internal.h"

namespace win {

using detail::Fail;
using detail::StatusFromErrno;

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
