#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/files_internal.h"

namespace win {

using detail::FlushHostFolder;
using detail::StatusFromErrno;
using detail::WriteAll;

FileStatus WriteFileWhole(std::string_view path, std::string_view bytes) {
  if (!detail::LastNameValid(path)) return detail::Fail(FileError::InvalidName, EINVAL);
  detail::Target dst;
  if (FileError e = detail::ResolveTarget(path, dst); e != FileError::None) return detail::Fail(e);
  const std::string& host = dst.host;
  const std::string temporary = host + ".new";
  const int fd =
      open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return StatusFromErrno(errno);
  FileStatus status;
  if (!WriteAll(fd, bytes) || fsync(fd) != 0) status = StatusFromErrno(errno);
  if (close(fd) != 0 && status.ok()) status = StatusFromErrno(errno);
  if (status.ok() && rename(temporary.c_str(), host.c_str()) != 0) status = StatusFromErrno(errno);
  detail::ForgetFolder(dst.folder.host);
  if (!status.ok()) {
    unlink(temporary.c_str());
    return status;
  }
  if (!FlushHostFolder(dst.folder.host)) return StatusFromErrno(errno);
  return {};
}

}  // namespace win
