// The ways the file layer writes a copy, shared by the copy of one file and the copy of a
// folder's files: in place, through an unnamed file, or under a temporary name that then takes
// the destination's; and what travels with the content.
#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/files/files.h"

namespace win::detail {

// An open descriptor, closed with its owner.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd();
  int get() const { return fd_; }
  void reset(int fd);

 private:
  int fd_;
};

// What travels with the content: the last write time (as the classic copy keeps it) and the
// flags. Permissions are given when the copy is created.
struct CopyMetadata {
  timespec mtime{};
  char flags[16] = {};
  ssize_t flagsLength = -1;
  bool flagged = false;  // hidden or system, so the destination folder must be marked
};
// `flags` false: the source's folder is not marked as holding flagged entries, so the file holds
// no hidden or system flag and its extended attribute is not asked for (as a listing does not).
CopyMetadata ReadCopyMetadata(int in, const struct stat& st, bool flags = true);

// Where a copy is written: the folder's host path, a descriptor of it (-1 when none is open) and
// the host name of the copy in it.
struct CopyTarget {
  int dir = -1;
  const std::string& folder;
  const std::string& name;
};

// Each writer copies `st.st_size` bytes of `in` with its metadata and returns 0 or an errno;
// `fault` is an injected failure that strikes once the bytes are written, as a full disk would.
// Into an unnamed file of the folder, then named; EEXIST when the name appeared meanwhile, and
// `unsupported` set where the file system has no unnamed files.
int CopyAnonymous(int in, const struct stat& st, const CopyMetadata& meta, const CopyTarget& to,
                  const FileStatus& fault, bool& unsupported);
// Straight under the name, which must be free (EEXIST when it is not); a failed copy is removed.
int CopyInPlace(int in, const struct stat& st, const CopyMetadata& meta, const CopyTarget& to,
                const FileStatus& fault);
// Under a temporary name beside it, then renamed over whatever holds the name.
int CopyReplacing(int in, const struct stat& st, const CopyMetadata& meta, const CopyTarget& to,
                  const FileStatus& fault);
// A link as a link, to the same target, replacing what holds the name.
int CopyLink(const std::string& source, const struct stat& st, const CopyTarget& to,
             const FileStatus& fault);
// Refuses a destination that is a folder, or the source itself.
FileStatus CheckDestination(const std::string& host, const struct stat& source);

}  // namespace win::detail
