#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/files/files_internal.h"

namespace win {
namespace {

using detail::Fail;
using detail::StatusFromErrno;

FileStatus StoreBits(int fd, const std::string& host, uint32_t wanted, bool isFolder) {
  const uint32_t standard = isFolder ? 0 : FILE_ATTRIBUTE_ARCHIVE;
  if (wanted == standard) {
    const int r = detail::ExtendedAttributesMissing() ? -1
                  : fd >= 0                           ? fremovexattr(fd, detail::kAttribXattr)
                            : lremovexattr(host.c_str(), detail::kAttribXattr);
    if (r == 0 || errno == ENODATA || errno == ENOTSUP) return {};
    return StatusFromErrno(errno);
  }
  const std::string text = std::to_string(wanted);
  const int r = detail::ExtendedAttributesMissing() ? -1
                : fd >= 0
                    ? fsetxattr(fd, detail::kAttribXattr, text.data(), text.size(), 0)
                    : lsetxattr(host.c_str(), detail::kAttribXattr, text.data(), text.size(), 0);
  if (r == 0) return {};
  // Without extended attributes only the archive bit is lost, which nothing relies on.
  if (errno == ENOTSUP && (wanted & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) == 0) {
    return {};
  }
  if (errno == ENOTSUP) return Fail(FileError::AccessDenied, ENOTSUP);
  return StatusFromErrno(errno);
}

FileStatus StoreMode(int fd, const std::string& host, const struct stat& st, bool readOnly) {
  const bool isReadOnly = (st.st_mode & S_IWUSR) == 0;
  if (readOnly == isReadOnly) return {};
  mode_t mode = st.st_mode & 07777;
  mode = readOnly ? (mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH)) : (mode | S_IWUSR);
  const int r = fd >= 0 ? fchmod(fd, mode) : chmod(host.c_str(), mode);
  return r == 0 ? FileStatus{} : StatusFromErrno(errno);
}

}  // namespace

uint32_t GetAttributes(std::string_view path) {
  detail::Resolved r;
  if (detail::Resolve(path, r) != FileError::None || !r.exists) return INVALID_FILE_ATTRIBUTES;
  const bool link = S_ISLNK(r.st.st_mode);
  const int64_t stored = link ? -1 : detail::ReadStoredBits(r.host);
  return detail::AttributesOf(r.name, r.st, stored, link && detail::IsFolderEntry(r));
}

FileStatus SetAttributes(std::string_view path, uint32_t attributes) {
  if (FileStatus fault = detail::TakeFault(); !fault) return fault;
  detail::Resolved r;
  if (FileError e = detail::Resolve(path, r); e != FileError::None) return Fail(e);
  if (!r.exists) return Fail(FileError::NotFound, ENOENT);
  const uint32_t wanted = attributes & detail::kStoredBits;
  const bool flagged = (wanted & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
  if (S_ISLNK(r.st.st_mode)) {
    // A link has no permissions and no room for flags of its own; it is never followed.
    return flagged ? Fail(FileError::AccessDenied, ENOTSUP) : FileStatus{};
  }
  if (flagged && !r.isMountRoot) {
    if (FileStatus marked = detail::MarkFolderFlagged(r.folder); !marked) return marked;
  }
  const bool isFolder = S_ISDIR(r.st.st_mode);
  // Through a descriptor opened without following links, so that a link put in the entry's
  // place meanwhile is not changed instead; an unreadable entry is changed by its path.
  const int fd = open(r.host.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 && errno != EACCES) return StatusFromErrno(errno);
  struct stat st = r.st;
  if (fd >= 0) fstat(fd, &st);
  // Extended attributes of a read-only entry cannot be written: lift read-only first.
  FileStatus status = StoreMode(fd, r.host, st, false);
  if (status) status = StoreBits(fd, r.host, wanted, isFolder);
  struct stat now = st;
  now.st_mode |= S_IWUSR;
  const FileStatus mode = StoreMode(fd, r.host, now, (attributes & FILE_ATTRIBUTE_READONLY) != 0);
  if (fd >= 0) close(fd);
  return status ? mode : status;
}

}  // namespace win
