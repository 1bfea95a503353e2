#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/files_internal.h"

namespace win {
namespace {

// Opens a regular file for reading; a folder, a device or a pipe is refused (reading a pipe
// would wait for a writer).
// A path spelled as on disk is opened at once: the entry found is the one that resolving would
// name, and the host walks the path only once. Any miss goes the full way.
int OpenForReading(std::string_view path, struct stat& st) {
  std::string host;
  if (detail::CandidateHost(path, host) != FileError::None) return -1;
  int fd = open(host.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    detail::Resolved r;
    if (detail::Resolve(path, r) != FileError::None || !r.exists) return -1;
    fd = open(r.host.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  }
  if (fd < 0) return -1;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

namespace detail {

bool ReadAt(int fd, off_t offset, std::size_t count, std::string& bytes) {
  // Bytes already held are overwritten rather than cleared first, so a buffer used again for
  // the next file of the same size costs no filling.
  bytes.resize(count);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n =
        pread(fd, bytes.data() + done, count - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      bytes.clear();
      return false;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return true;
}

}  // namespace detail

ReadOnlyFile::ReadOnlyFile(std::string_view path) {
  struct stat st {};
  fd_ = OpenForReading(path, st);
  if (fd_ >= 0) size_ = static_cast<uint64_t>(st.st_size);
}

ReadOnlyFile::~ReadOnlyFile() {
  if (fd_ >= 0) close(fd_);
}

bool ReadOnlyFile::ReadAt(uint64_t offset, std::size_t count, std::string& bytes) const {
  if (fd_ < 0) return false;
  return detail::ReadAt(fd_, static_cast<off_t>(offset), count, bytes);
}

bool FolderExists(std::string_view path) {
  bool exists = false;
  struct stat st {};
  if (detail::LookupInIndexedFolder(path, exists, st)) return exists && S_ISDIR(st.st_mode);
  detail::Resolved r;
  return detail::Resolve(path, r) == FileError::None && detail::IsFolderEntry(r);
}

FileStatus Probe(std::string_view path, bool* folder) {
  detail::Resolved r;
  const FileError e = detail::Resolve(path, r);
  if (e == FileError::None) {
    if (!r.exists) return detail::Fail(FileError::NotFound, ENOENT);
    if (folder != nullptr) *folder = detail::IsFolderEntry(r);
    return {};
  }
  if (e == FileError::NotFound || e == FileError::NotAFolder || e == FileError::InvalidName)
    return detail::Fail(e, detail::ErrnoFor(e));
  // The resolution keeps only the kind of error; the host is asked once more for its reason.
  std::string host;
  int err = 0;
  if (detail::CandidateHost(path, host) == FileError::None) {
    err = detail::UnreachableErrno(host);
    struct stat st {};
    if (err == 0 && lstat(host.c_str(), &st) != 0) err = errno;
  }
  return detail::Fail(e, err);
}

bool FileExists(std::string_view path) {
  bool exists = false;
  struct stat st {};
  if (detail::LookupInIndexedFolder(path, exists, st)) return exists && !S_ISDIR(st.st_mode);
  detail::Resolved r;
  return detail::Resolve(path, r) == FileError::None && r.exists && !detail::IsFolderEntry(r);
}

long long FileLength(std::string_view path) {
  detail::Resolved r;
  if (detail::Resolve(path, r) != FileError::None || !r.exists) return -1;
  struct stat st {};
  if (stat(r.host.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
  return static_cast<long long>(st.st_size);
}

bool ReadFileBytes(std::string_view path, std::string& bytes, std::size_t limit) {
  struct stat st {};
  const int fd = OpenForReading(path, st);
  if (fd < 0) return false;
  const std::size_t size = static_cast<std::size_t>(st.st_size);
  const bool ok = detail::ReadAt(fd, 0, std::min(limit, size), bytes);
  close(fd);
  return ok;
}

bool ReadFileTail(std::string_view path, std::string& bytes, std::size_t count) {
  struct stat st {};
  const int fd = OpenForReading(path, st);
  if (fd < 0) return false;
  const std::size_t size = static_cast<std::size_t>(st.st_size);
  const std::size_t take = std::min(count, size);
  const bool ok = detail::ReadAt(fd, static_cast<off_t>(size - take), take, bytes);
  close(fd);
  return ok;
}

}  // namespace win
