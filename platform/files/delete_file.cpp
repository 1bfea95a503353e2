#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/files_internal.h"

namespace win {
namespace {

using detail::Fail;
using detail::StatusFromErrno;

// The read-only rule of DeleteFile for an entry of an open folder.
FileStatus DeleteAt(int folder, const std::string& name) {
  if (FileStatus fault = detail::TakeFault(); !fault) return fault;
  // A name a listing gives never leaves its folder; nothing else is taken.
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
    return Fail(FileError::InvalidName, EINVAL);
  struct stat st {};
  if (fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return StatusFromErrno(errno);
  if (S_ISDIR(st.st_mode)) return Fail(FileError::IsAFolder, EISDIR);
  if (!S_ISLNK(st.st_mode) && (st.st_mode & S_IWUSR) == 0) {
    return Fail(FileError::AccessDenied, EACCES);
  }
  if (unlinkat(folder, name.c_str(), 0) != 0) return StatusFromErrno(errno);
  return {};
}

}  // namespace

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

FileStatus DeleteFolderFiles(std::string_view folder, const std::vector<std::string>& names,
                             const std::function<void()>& each) {
  if (names.empty()) return {};
  detail::Resolved r;
  if (FileError e = detail::Resolve(folder, r); e != FileError::None) return Fail(e);
  if (!r.exists) return Fail(FileError::NotFound, ENOENT);
  const int fd = open(r.host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return StatusFromErrno(errno);
  FileStatus first;
  for (const std::string& name : names) {
    const FileStatus deleted = DeleteAt(fd, name);
    if (!deleted && first.ok()) first = deleted;
    if (each) each();
  }
  close(fd);
  detail::ForgetFolder(r.host);
  return first;
}

}  // namespace win
