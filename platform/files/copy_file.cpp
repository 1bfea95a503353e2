// FileCopy: the copy is written under a name of its own beside the destination and only then
// given the destination's name, so a copy that fails (a full disk) leaves the destination as it
// was. A link is copied as a link; a destination link is replaced, never written through.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <random>
#include <string>

#include "platform/files/files_internal.h"

namespace win {
namespace {

using detail::Fail;
using detail::StatusFromErrno;

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  int get() const { return fd_; }
  void reset(int fd) {
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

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

// What travels with the content: the last write time (as the classic copy keeps it) and the
// flags. Permissions are given when the copy is created.
struct Metadata {
  timespec mtime{};
  char flags[16] = {};
  ssize_t flagsLength = -1;
  bool flagged = false;  // hidden or system, so the destination folder must be marked
};

Metadata ReadMetadata(int in, const struct stat& st) {
  Metadata m;
  m.mtime = st.st_mtim;
  m.flagsLength = detail::ExtendedAttributesMissing()
                      ? -1
                      : fgetxattr(in, detail::kAttribXattr, m.flags, sizeof m.flags - 1);
  if (m.flagsLength > 0) {
    const unsigned long bits = std::strtoul(m.flags, nullptr, 10);
    m.flagged = (bits & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
  }
  return m;
}

void WriteMetadata(int out, const Metadata& m) {
  const timespec times[2] = {{0, UTIME_NOW}, m.mtime};
  futimens(out, times);
  // A medium without extended attributes (FAT, exFAT) keeps the content without the flags.
  if (m.flagsLength > 0 && !detail::ExtendedAttributesMissing()) {
    fsetxattr(out, detail::kAttribXattr, m.flags, static_cast<size_t>(m.flagsLength), 0);
  }
}

// Writes the content into an unnamed file of the destination folder and gives it `name`, which
// must not exist. Returns EEXIST when the name appeared meanwhile.
int CopyAnonymous(int in, const struct stat& st, const Metadata& meta, const detail::Target& dst,
                  const std::string& name, const FileStatus& fault, bool& unsupported) {
  const int dir = dst.dirFd();
  const mode_t mode = st.st_mode & 0777;
  Fd out(dir >= 0 ? openat(dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode)
                  : open(dst.folder.host.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
  if (out.get() < 0) {
    unsupported = errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL || errno == ENOENT;
    return errno;
  }
  if (const int err = detail::CopyData(in, out.get(), st.st_size); err != 0) return err;
  if (!fault.ok()) return fault.sysErrno;
  WriteMetadata(out.get(), meta);
  const int to = dir >= 0 ? dir : AT_FDCWD;
  const std::string target = dir >= 0 ? name : detail::JoinHost(dst.folder.host, name);
  if (linkat(out.get(), "", to, target.c_str(), AT_EMPTY_PATH) == 0) return 0;
  if (errno == EEXIST) return EEXIST;
  // Older kernels name an unnamed file only through its /proc entry.
  const std::string proc = "/proc/self/fd/" + std::to_string(out.get());
  if (linkat(AT_FDCWD, proc.c_str(), to, target.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
  if (errno == EEXIST) return EEXIST;
  unsupported = true;
  return errno;
}

// Writes the content straight under `name`, which must be free (EEXIST when it is not).
int CopyInPlace(int in, const struct stat& st, const Metadata& meta, const detail::Target& dst,
                const std::string& name, const FileStatus& fault) {
  const int flags = O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC;
  const mode_t mode = st.st_mode & 0777;
  const int dir = dst.dirFd();
  const std::string path = detail::JoinHost(dst.folder.host, name);
  Fd out(dir >= 0 ? openat(dir, name.c_str(), flags, mode) : open(path.c_str(), flags, mode));
  if (out.get() < 0) return errno;
  int err = detail::CopyData(in, out.get(), st.st_size);
  if (err == 0 && !fault.ok()) err = fault.sysErrno;
  if (err == 0) WriteMetadata(out.get(), meta);
  if (err != 0) unlink(path.c_str());
  return err;
}

// Writes the content under a temporary name and renames it over the destination.
int CopyReplacing(int in, const struct stat& st, const Metadata& meta, const std::string& folder,
                  const std::string& name, const FileStatus& fault) {
  std::string temp;
  Fd out;
  for (int attempt = 0; attempt < 16 && out.get() < 0; ++attempt) {
    temp = detail::JoinHost(folder, TempName(name));
    out.reset(open(temp.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC,
                   st.st_mode & 0777));
    if (out.get() < 0 && errno != EEXIST) return errno;
  }
  if (out.get() < 0) return EEXIST;
  int err = detail::CopyData(in, out.get(), st.st_size);
  if (err == 0 && !fault.ok()) err = fault.sysErrno;
  if (err == 0) WriteMetadata(out.get(), meta);
  if (err == 0 && rename(temp.c_str(), detail::JoinHost(folder, name).c_str()) != 0) err = errno;
  if (err != 0) unlink(temp.c_str());
  return err;
}

int CopyLink(const std::string& source, const struct stat& st, const std::string& folder,
             const std::string& name, const FileStatus& fault) {
  std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 256) + 1, '\0');
  const ssize_t len = readlink(source.c_str(), target.data(), target.size());
  if (len < 0) return errno;
  if (static_cast<size_t>(len) >= target.size()) return ENAMETOOLONG;
  target.resize(static_cast<size_t>(len));
  if (!fault.ok()) return fault.sysErrno;
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::string temp = detail::JoinHost(folder, TempName(name));
    if (symlink(target.c_str(), temp.c_str()) != 0) {
      if (errno == EEXIST) continue;
      return errno;
    }
    if (rename(temp.c_str(), detail::JoinHost(folder, name).c_str()) != 0) {
      const int err = errno;
      unlink(temp.c_str());
      return err;
    }
    return 0;
  }
  return EEXIST;
}

}  // namespace

namespace {

// Opens the source without following a link; the first try takes the path as spelled on disk.
// Returns 0, an errno, or -1 when the path itself is refused.
int OpenSource(std::string_view source, detail::Resolved& src, Fd& in) {
  if (detail::Candidate(source, src) != FileError::None) return -1;
  in.reset(open(src.host.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (in.get() >= 0) return 0;
  if (errno != ENOENT && errno != ENOTDIR) return errno;
  if (detail::Resolve(source, src) != FileError::None) return -1;
  if (!src.exists) return ENOENT;
  in.reset(open(src.host.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  return in.get() >= 0 ? 0 : errno;
}

// An existing destination in another letter case is the file that Windows would overwrite.
std::string DestinationName(const detail::Target& dst) {
  if (dst.variants.empty() ||
      std::find(dst.variants.begin(), dst.variants.end(), dst.name) != dst.variants.end()) {
    return dst.name;
  }
  return dst.variants.front();
}

FileStatus CheckDestination(const std::string& host, const struct stat& source) {
  struct stat d {};
  if (lstat(host.c_str(), &d) != 0) return {};
  if (S_ISDIR(d.st_mode)) return Fail(FileError::IsAFolder, EISDIR);
  if (d.st_dev == source.st_dev && d.st_ino == source.st_ino) return Fail(FileError::Io, EINVAL);
  return {};
}

}  // namespace

FileStatus CopyFile(std::string_view source, std::string_view destination, NameOrigin origin,
                    CopyPlace place) {
  // An injected failure strikes after part of the copy is written, as a full disk would.
  const FileStatus fault = detail::TakeFault();
  if (!detail::LastNameValid(destination, origin)) return Fail(FileError::InvalidName, EINVAL);
  detail::Resolved src;
  Fd in;
  const int opened = OpenSource(source, src, in);
  if (opened < 0) {
    detail::Resolved probe;
    return Fail(detail::Resolve(source, probe));
  }
  struct stat st {};
  const bool isLink = opened == ELOOP && lstat(src.host.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
  if (opened != 0 && !isLink) return StatusFromErrno(opened);
  if (!isLink && fstat(in.get(), &st) != 0) return StatusFromErrno(errno);
  if (S_ISDIR(st.st_mode)) return Fail(FileError::IsAFolder, EISDIR);
  if (!S_ISREG(st.st_mode) && !isLink) return Fail(FileError::AccessDenied, EPERM);
  detail::Target dst;
  if (FileError e = detail::ResolveTarget(destination, dst); e != FileError::None) {
    return Fail(e == FileError::AlreadyExists ? FileError::IsAFolder : e);
  }
  const std::string name = DestinationName(dst);
  const bool exists = !dst.variants.empty();
  if (exists) {
    if (FileStatus s = CheckDestination(detail::JoinHost(dst.folder.host, name), st); !s) return s;
  }
  int err = 0;
  bool flagged = false;
  if (isLink) {
    err = CopyLink(src.host, st, dst.folder.host, name, fault);
  } else {
    const Metadata meta = ReadMetadata(in.get(), st);
    flagged = meta.flagged;
    bool unsupported = false;
    if (exists) {
      err = EEXIST;
    } else if (place == CopyPlace::Checked) {
      err = CopyInPlace(in.get(), st, meta, dst, name, fault);
    } else {
      err = CopyAnonymous(in.get(), st, meta, dst, name, fault, unsupported);
    }
    if (err == EEXIST || unsupported) {
      lseek(in.get(), 0, SEEK_SET);
      err = CopyReplacing(in.get(), st, meta, dst.folder.host, name, fault);
    }
  }
  if (err != 0) {
    detail::ForgetFolder(dst.folder.host);
    return StatusFromErrno(err);
  }
  if (flagged) (void)detail::MarkFolderFlagged(dst.folder.host);
  detail::NoteRenamed(dst.folder.host, dst.folderStat, {}, name);
  return {};
}

}  // namespace win
