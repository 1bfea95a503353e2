#include <cerrno>
#include <cstring>

#include "platform/files/files_internal.h"

namespace win {

const char* Describe(FileError error) {
  switch (error) {
    case FileError::None:
      return "no error";
    case FileError::InvalidName:
      return "invalid name";
    case FileError::NotFound:
      return "not found";
    case FileError::AlreadyExists:
      return "already exists";
    case FileError::AccessDenied:
      return "access denied";
    case FileError::DiskFull:
      return "disk full";
    case FileError::NotReady:
      return "device not ready";
    case FileError::NotEmpty:
      return "folder not empty";
    case FileError::NotAFolder:
      return "not a folder";
    case FileError::IsAFolder:
      return "is a folder";
    case FileError::Io:
      return "input/output error";
  }
  return "unknown error";
}

std::string DescribeStatus(const FileStatus& status) {
  if (status.sysErrno != 0) return std::strerror(status.sysErrno);
  return Describe(status.error);
}

namespace detail {

FileStatus Fail(FileError error, int err) {
  return FileStatus{error, err};
}

FileStatus StatusFromErrno(int err) {
  switch (err) {
    case 0:
      return {};
    case ENOENT:
      return Fail(FileError::NotFound, err);
    case EEXIST:
      return Fail(FileError::AlreadyExists, err);
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return Fail(FileError::AccessDenied, err);
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return Fail(FileError::DiskFull, err);
    case ENOTEMPTY:
      return Fail(FileError::NotEmpty, err);
    case ENOTDIR:
      return Fail(FileError::NotAFolder, err);
    case EISDIR:
      return Fail(FileError::IsAFolder, err);
    case ENAMETOOLONG:
    case EILSEQ:
      return Fail(FileError::InvalidName, err);
    case ENOMEDIUM:
    case ENODEV:
    case ENXIO:
      return Fail(FileError::NotReady, err);
    default:
      return Fail(FileError::Io, err);
  }
}

int ErrnoFor(FileError error) {
  switch (error) {
    case FileError::None:
      return 0;
    case FileError::InvalidName:
      return EINVAL;
    case FileError::NotFound:
      return ENOENT;
    case FileError::AlreadyExists:
      return EEXIST;
    case FileError::AccessDenied:
      return EACCES;
    case FileError::DiskFull:
      return ENOSPC;
    case FileError::NotReady:
      return ENOMEDIUM;
    case FileError::NotEmpty:
      return ENOTEMPTY;
    case FileError::NotAFolder:
      return ENOTDIR;
    case FileError::IsAFolder:
      return EISDIR;
    case FileError::Io:
      return EIO;
  }
  return EIO;
}

}  // namespace detail
}  // namespace win
