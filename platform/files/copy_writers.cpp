#include "platform/files/copy_writers.h"

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <random>

#include "platform/files/files_internal.h"

namespace win::detail {
namespace {

std::string TempName(const std::string& name) {
  static std::mt19937_64 rng{std::random_device{}()};
  static const char* kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string suffix;
  uint64_t v = rng();
  for (int i = 0; i < 8; ++i, v /= 36) suffix += kDigits[v % 36];
  std::string temp = ".";
  temp.append(name, 0, 200);
  temp += ".corvane-";
  temp += suffix;
  return temp;
}

void WriteMetadata(int out, const CopyMetadata& m) {
  const timespec times[2] = {{0, UTIME_NOW}, m.mtime};
  futimens(out, times);
  // A medium without extended attributes (FAT, exFAT) keeps the content without the flags.
  if (m.flagsLength > 0 && !ExtendedAttributesMissing()) {
    fsetxattr(out, kAttribXattr, m.flags, static_cast<size_t>(m.flagsLength), 0);
  }
}

}  // namespace

Fd::~Fd() {
  if (fd_ >= 0) close(fd_);
}

void Fd::reset(int fd) {
  if (fd_ >= 0) close(fd_);
  fd_ = fd;
}

CopyMetadata ReadCopyMetadata(int in, const struct stat& st, bool flags) {
  CopyMetadata m;
  m.mtime = st.st_mtim;
  m.flagsLength = !flags || ExtendedAttributesMissing()
                      ? -1
                      : fgetxattr(in, kAttribXattr, m.flags, sizeof m.flags - 1);
  if (m.flagsLength > 0) {
    const unsigned long bits = std::strtoul(m.flags, nullptr, 10);
    m.flagged = (bits & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
  }
  return m;
}

int CopyAnonymous(int in, const struct stat& st, const CopyMetadata& meta, const CopyTarget& to,
                  const FileStatus& fault, bool& unsupported) {
  const mode_t mode = st.st_mode & 0777;
  Fd out(to.dir >= 0 ? openat(to.dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode)
                     : open(to.folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
  if (out.get() < 0) {
    unsupported = errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL || errno == ENOENT;
    return errno;
  }
  if (const int err = CopyData(in, out.get(), st.st_size); err != 0) return err;
  if (!fault.ok()) return fault.sysErrno;
  WriteMetadata(out.get(), meta);
  const int dir = to.dir >= 0 ? to.dir : AT_FDCWD;
  const std::string target = to.dir >= 0 ? to.name : JoinHost(to.folder, to.name);
  if (linkat(out.get(), "", dir, target.c_str(), AT_EMPTY_PATH) == 0) return 0;
  if (errno == EEXIST) return EEXIST;
  // Older kernels name an unnamed file only through its /proc entry.
  const std::string proc = "/proc/self/fd/" + std::to_string(out.get());
  if (linkat(AT_FDCWD, proc.c_str(), dir, target.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
  if (errno == EEXIST) return EEXIST;
  unsupported = true;
  return errno;
}

int CopyInPlace(int in, const struct stat& st, const CopyMetadata& meta, const CopyTarget& to,
                const FileStatus& fault) {
  const int flags = O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC;
  const mode_t mode = st.st_mode & 0777;
  const std::string path = JoinHost(to.folder, to.name);
  Fd out(to.dir >= 0 ? openat(to.dir, to.name.c_str(), flags, mode)
                     : open(path.c_str(), flags, mode));
  if (out.get() < 0) return errno;
  int err = CopyData(in, out.get(), st.st_size);
  if (err == 0 && !fault.ok()) err = fault.sysErrno;
  if (err == 0) WriteMetadata(out.get(), meta);
  if (err != 0) unlink(path.c_str());
  return err;
}

int CopyReplacing(int in, const struct stat& st, const CopyMetadata& meta, const CopyTarget& to,
                  const FileStatus& fault) {
  std::string temp;
  Fd out;
  for (int attempt = 0; attempt < 16 && out.get() < 0; ++attempt) {
    temp = JoinHost(to.folder, TempName(to.name));
    out.reset(open(temp.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC,
                   st.st_mode & 0777));
    if (out.get() < 0 && errno != EEXIST) return errno;
  }
  if (out.get() < 0) return EEXIST;
  int err = CopyData(in, out.get(), st.st_size);
  if (err == 0 && !fault.ok()) err = fault.sysErrno;
  if (err == 0) WriteMetadata(out.get(), meta);
  if (err == 0 && rename(temp.c_str(), JoinHost(to.folder, to.name).c_str()) != 0) err = errno;
  if (err != 0) unlink(temp.c_str());
  return err;
}

int CopyLink(const std::string& source, const struct stat& st, const CopyTarget& to,
             const FileStatus& fault) {
  std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 256) + 1, '\0');
  const ssize_t len = readlink(source.c_str(), target.data(), target.size());
  if (len < 0) return errno;
  if (static_cast<size_t>(len) >= target.size()) return ENAMETOOLONG;
  target.resize(static_cast<size_t>(len));
  if (!fault.ok()) return fault.sysErrno;
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::string temp = JoinHost(to.folder, TempName(to.name));
    if (symlink(target.c_str(), temp.c_str()) != 0) {
      if (errno == EEXIST) continue;
      return errno;
    }
    if (rename(temp.c_str(), JoinHost(to.folder, to.name).c_str()) != 0) {
      const int err = errno;
      unlink(temp.c_str());
      return err;
    }
    return 0;
  }
  return EEXIST;
}

FileStatus CheckDestination(const std::string& host, const struct stat& source) {
  struct stat d {};
  if (lstat(host.c_str(), &d) != 0) return {};
  if (S_ISDIR(d.st_mode)) return Fail(FileError::IsAFolder, EISDIR);
  if (d.st_dev == source.st_dev && d.st_ino == source.st_ino) return Fail(FileError::Io, EINVAL);
  return {};
}

}  // namespace win::detail
