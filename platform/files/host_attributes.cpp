// Attributes that the host has no place for (hidden, system, archive) live in an extended
// attribute of the entry. So that listing a folder of 30,000 files need not ask for each file's
// extended attribute, a folder that holds a flagged entry is marked itself; only the entries of
// a marked folder are asked.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <atomic>
#include <cerrno>
#include <charconv>

#include "platform/files/files_internal.h"

namespace win {
namespace {

std::atomic<bool> noExtendedAttributes{false};

}  // namespace

void SimulateNoExtendedAttributes(bool on) {
  noExtendedAttributes = on;
}

namespace detail {

bool ExtendedAttributesMissing() {
  if (!noExtendedAttributes) return false;
  errno = ENOTSUP;
  return true;
}

namespace {

int64_t ParseBits(const char* buf, ssize_t len) {
  if (len <= 0) return -1;
  uint32_t value = 0;
  auto [ptr, ec] = std::from_chars(buf, buf + len, value);
  if (ec != std::errc() || ptr != buf + len) return -1;
  return value & kStoredBits;
}

}  // namespace

int64_t ReadStoredBits(const std::string& host) {
  char buf[16];
  if (ExtendedAttributesMissing()) return -1;
  return ParseBits(buf, lgetxattr(host.c_str(), kAttribXattr, buf, sizeof buf));
}

int64_t ReadStoredBitsFd(int fd) {
  char buf[16];
  if (ExtendedAttributesMissing()) return -1;
  return ParseBits(buf, fgetxattr(fd, kAttribXattr, buf, sizeof buf));
}

bool FolderFlagged(int folderFd) {
  char buf[4];
  return !ExtendedAttributesMissing() && fgetxattr(folderFd, kFlaggedXattr, buf, sizeof buf) >= 0;
}

bool FolderFlaggedPath(const std::string& folderHost) {
  char buf[4];
  return !ExtendedAttributesMissing() &&
         getxattr(folderHost.c_str(), kFlaggedXattr, buf, sizeof buf) >= 0;
}

FileStatus MarkFolderFlagged(const std::string& folderHost) {
  if (FolderFlaggedPath(folderHost)) return {};
  if (!ExtendedAttributesMissing() && setxattr(folderHost.c_str(), kFlaggedXattr, "1", 1, 0) == 0)
    return {};
  // A medium without extended attributes cannot keep the flag: the entry's owner may not set it.
  if (errno == ENOTSUP) return Fail(FileError::AccessDenied, ENOTSUP);
  return StatusFromErrno(errno);
}

uint32_t AttributesOfMode(std::string_view name, mode_t mode, int64_t stored, bool linkToFolder) {
  uint32_t bits = 0;
  if (S_ISLNK(mode)) {
    bits |= FILE_ATTRIBUTE_REPARSE_POINT;
    if (linkToFolder) bits |= FILE_ATTRIBUTE_DIRECTORY;
  } else if (S_ISDIR(mode)) {
    bits |= FILE_ATTRIBUTE_DIRECTORY;
  }
  if (!S_ISLNK(mode) && (mode & S_IWUSR) == 0) bits |= FILE_ATTRIBUTE_READONLY;
  if (!name.empty() && name.front() == '.') bits |= FILE_ATTRIBUTE_HIDDEN;
  if (stored >= 0) {
    bits |= static_cast<uint32_t>(stored);
  } else if (!S_ISDIR(mode) && !linkToFolder) {
    bits |= FILE_ATTRIBUTE_ARCHIVE;
  }
  return bits == 0 ? FILE_ATTRIBUTE_NORMAL : bits;
}

uint32_t AttributesOf(std::string_view name, const struct stat& st, int64_t stored,
                      bool linkToFolder) {
  return AttributesOfMode(name, st.st_mode, stored, linkToFolder);
}

mode_t LinkTargetMode(int dirFd, const char* name) {
  struct stat st {};
  return fstatat(dirFd, name, &st, 0) == 0 ? st.st_mode : 0;
}

bool IsFolderEntry(const Resolved& r) {
  if (!r.exists) return false;
  if (S_ISDIR(r.st.st_mode)) return true;
  return S_ISLNK(r.st.st_mode) && S_ISDIR(LinkTargetMode(AT_FDCWD, r.host.c_str()));
}

FILETIME ToFileTime(int64_t seconds, uint32_t nanoseconds) {
  constexpr int64_t kEpochDelta = 11644473600LL;  // 1601-01-01 to 1970-01-01
  int64_t ticks = (seconds + kEpochDelta) * 10000000LL + nanoseconds / 100;
  if (ticks < 0) ticks = 0;
  FILETIME ft;
  ft.dwLowDateTime = static_cast<uint32_t>(ticks & 0xFFFFFFFF);
  ft.dwHighDateTime = static_cast<uint32_t>(static_cast<uint64_t>(ticks) >> 32);
  return ft;
}

}  // namespace detail
}  // namespace win
