#include "platform/profile/profile_file.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/files/files.h"
#include "platform/profile/profile.h"
#include "platform/profile/profile_lines.h"

namespace win {
namespace {

std::atomic<int> injectedWriteErrno{0};

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now, so that a late write error reported by close() is not lost.
  bool Close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

enum class ReadOutcome { Read, Missing, Failed };

ReadOutcome ReadHostFile(const std::string& host, std::string& text, struct stat& st) {
  text.clear();
  Fd fd(::open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) return errno == ENOENT ? ReadOutcome::Missing : ReadOutcome::Failed;
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return ReadOutcome::Failed;
  if (static_cast<unsigned long long>(st.st_size) > profile::kMaxFileBytes) {
    return ReadOutcome::Failed;
  }
  char chunk[65536];
  for (;;) {
    ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ReadOutcome::Failed;
    if (n == 0) break;
    text.append(chunk, static_cast<std::size_t>(n));
    if (text.size() > profile::kMaxFileBytes) return ReadOutcome::Failed;
  }
  return ReadOutcome::Read;
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  int fault = injectedWriteErrno.exchange(0);
  std::size_t limit = fault ? text.size() / 2 : text.size();
  while (done < limit) {
    ssize_t n = ::write(fd, text.data() + done, limit - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  if (fault) {
    errno = fault;
    return false;
  }
  return true;
}

// A settings file kept as a link to elsewhere (a dotfiles folder) stays a link: the new text
// replaces the file the link names.
std::string WriteTarget(const std::string& host) {
  struct stat st;
  if (::lstat(host.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return host;
  char real[PATH_MAX];
  if (::realpath(host.c_str(), real) == nullptr) return host;
  return real;
}

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Creates the temporary file beside `target` with a name no one else uses.
int CreateTemporary(const std::string& target, mode_t mode, std::string& tempPath) {
  static std::atomic<unsigned> counter{0};
  std::string folder = FolderOf(target);
  std::string base = target.substr(target.rfind('/') + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = folder + "/." + base + ".tmp-" + std::to_string(::getpid()) + "-" +
               std::to_string(counter++);
    int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

void SyncFolder(const std::string& folder) {
  Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) ::fsync(fd.get());
}

bool ReplaceFile(const std::string& target, const std::string& text, const struct stat* old) {
  std::string tempPath;
  Fd fd(CreateTemporary(target, old ? (old->st_mode & 07777) : 0666, tempPath));
  if (fd.get() < 0) return false;
  bool ok = true;
  if (old) {
    // The new file keeps the old one's owner where the process may give it, and its mode, which
    // the umask would otherwise have narrowed. The owner is set first: it may clear mode bits.
    [[maybe_unused]] int owned = ::fchown(fd.get(), old->st_uid, old->st_gid);
    ok = ::fchmod(fd.get(), old->st_mode & 07777) == 0;
  }
  ok = ok && WriteAll(fd.get(), text) && ::fsync(fd.get()) == 0;
  ok = fd.Close() && ok;
  // Replacing is the point here: the file gives way to its own complete new text, in one step.
  ok = ok && ::rename(tempPath.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(tempPath.c_str());
    return false;
  }
  SyncFolder(FolderOf(target));
  return true;
}

}  // namespace

void InjectProfileWriteFault(int sysErrno) {
  injectedWriteErrno = sysErrno;
}

namespace profile {
namespace {

std::string FullPath(std::string_view winPath) {
  const bool bare = winPath.find_first_of("\\/:") == std::string_view::npos;
  return bare ? "c:\\windows\\" + std::string(winPath) : std::string(winPath);
}

}  // namespace

bool ResolveProfilePath(std::string_view winPath, std::string& hostPath) {
  if (winPath.empty()) return false;
  return ResolvePath(FullPath(winPath), hostPath);
}

// Reads go through the file layer's kept reads: a file read for every picture or every setting
// costs a stat or two while it is unchanged, and any change is seen by the next read.
bool ReadProfileFile(std::string_view winPath, std::string& text) {
  if (winPath.empty()) return false;
  if (!ReadFileBytesCached(FullPath(winPath), text, kMaxFileBytes + 1)) return false;
  if (text.size() <= kMaxFileBytes) return true;
  text.clear();
  return false;
}

bool RewriteProfileFile(std::string_view winPath, const std::function<bool(std::string&)>& edit) {
  std::string host;
  if (!ResolveProfilePath(winPath, host)) return false;
  std::string target = WriteTarget(host);
  std::string text;
  struct stat st;
  ReadOutcome outcome = ReadHostFile(target, text, st);
  if (outcome == ReadOutcome::Failed) return false;
  std::string edited = text;
  if (!edit(edited)) return false;
  // Nothing to change: an existing file is not rewritten, a missing one is not created empty.
  if (edited == text) return true;
  return ReplaceFile(target, edited, outcome == ReadOutcome::Read ? &st : nullptr);
}

}  // namespace profile
}  // namespace win
