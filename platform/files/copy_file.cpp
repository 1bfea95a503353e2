// FileCopy: the copy is written under a name of its own beside the destination and only then
// given the destination's name, so a copy that fails (a full disk) leaves the destination as it
// was. A link is copied as a link; a destination link is replaced, never written through.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/files/copy_writers.h"
#include "platform/files/files_internal.h"

namespace win {
namespace {

using detail::Fail;
using detail::Fd;
using detail::StatusFromErrno;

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
    const FileStatus s = detail::CheckDestination(detail::JoinHost(dst.folder.host, name), st);
    if (!s) return s;
  }
  const detail::CopyTarget to{dst.dirFd(), dst.folder.host, name};
  int err = 0;
  bool flagged = false;
  if (isLink) {
    err = detail::CopyLink(src.host, st, to, fault);
  } else {
    const detail::CopyMetadata meta = detail::ReadCopyMetadata(in.get(), st);
    flagged = meta.flagged;
    bool unsupported = false;
    if (exists) {
      err = EEXIST;
    } else if (place == CopyPlace::Checked) {
      err = detail::CopyInPlace(in.get(), st, meta, to, fault);
    } else {
      err = detail::CopyAnonymous(in.get(), st, meta, to, fault, unsupported);
    }
    if (err == EEXIST || unsupported) {
      lseek(in.get(), 0, SEEK_SET);
      err = detail::CopyReplacing(in.get(), st, meta, to, fault);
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
