#include "platform/files/state_files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/files/files_internal.h"

namespace win {
namespace {

using detail::Fail;
using detail::FlushHostFolder;
using detail::StatusFromErrno;
using detail::WriteAll;

std::string StateHome() {
  const char* xdg = std::getenv("XDG_STATE_HOME");
  if (xdg != nullptr && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/state";
  if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr)
    return std::string(pw->pw_dir) + "/.local/state";
  return "/tmp";
}

// Makes every missing level of `path`; the last one private to the user.
bool MakeFolders(const std::string& path) {
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string level = path.substr(0, slash);
    const bool last = slash == std::string::npos;
    if (mkdir(level.c_str(), last ? 0700 : 0755) != 0 && errno != EEXIST) return false;
    if (last) break;
  }
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string StatePath(std::string_view name) {
  const std::string folder = StateFolder();
  return folder.empty() ? std::string() : folder + "/" + std::string(name);
}

// The path of a state file that is only read or looked for: its folder is not made, so that
// looking (a preview, a question at start-up) leaves nothing behind on an account that never
// renamed anything.
std::string ExistingStatePath(std::string_view name) {
  return StateHome() + "/corvane/" + std::string(name);
}

}  // namespace

std::string StateFolder() {
  const std::string folder = StateHome() + "/corvane";
  return MakeFolders(folder) ? folder : std::string();
}

FileStatus WriteStateFile(std::string_view name, std::string_view bytes) {
  if (FileStatus fault = detail::TakeFault(); !fault) return fault;
  const std::string path = StatePath(name);
  if (path.empty()) return Fail(FileError::NotFound, ENOENT);
  const std::string temporary = path + ".new";
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return StatusFromErrno(errno);
  const std::string_view first = bytes.substr(0, bytes.size() / 2);
  FileStatus status;
  if (!WriteAll(fd, first)) status = StatusFromErrno(errno);
  if (status.ok()) status = detail::TakeFault();
  if (status.ok() && !WriteAll(fd, bytes.substr(first.size()))) status = StatusFromErrno(errno);
  if (status.ok() && fsync(fd) != 0) status = StatusFromErrno(errno);
  if (close(fd) != 0 && status.ok()) status = StatusFromErrno(errno);
  if (status.ok() && rename(temporary.c_str(), path.c_str()) != 0) status = StatusFromErrno(errno);
  if (!status.ok()) {
    unlink(temporary.c_str());
    return status;
  }
  if (!FlushHostFolder(path.substr(0, path.rfind('/')))) return StatusFromErrno(errno);
  return {};
}

bool ReadStateFile(std::string_view name, std::string& bytes) {
  bytes.clear();
  const std::string path = ExistingStatePath(name);
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  const bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                  detail::ReadAt(fd, 0, static_cast<std::size_t>(st.st_size), bytes);
  close(fd);
  return ok;
}

bool StateFileExists(std::string_view name) {
  struct stat st {};
  return lstat(ExistingStatePath(name).c_str(), &st) == 0;
}

FileStatus RemoveStateFile(std::string_view name) {
  const std::string path = ExistingStatePath(name);
  if (unlink(path.c_str()) != 0) return errno == ENOENT ? FileStatus{} : StatusFromErrno(errno);
  if (!FlushHostFolder(path.substr(0, path.rfind('/')))) return StatusFromErrno(errno);
  return {};
}

FileStatus SetStateFileAside(std::string_view name, std::string_view asideName) {
  const std::string from = StatePath(name);
  const std::string to = StatePath(asideName);
  if (from.empty() || to.empty()) return Fail(FileError::NotFound, ENOENT);
  if (rename(from.c_str(), to.c_str()) != 0) return StatusFromErrno(errno);
  if (!FlushHostFolder(StateFolder())) return StatusFromErrno(errno);
  return {};
}

FileStatus FlushFolder(std::string_view winPath) {
  detail::Resolved r;
  if (FileError e = detail::Resolve(winPath, r); e != FileError::None) return Fail(e);
  if (!r.exists) return Fail(FileError::NotFound, ENOENT);
  if (!FlushHostFolder(r.host)) return StatusFromErrno(errno);
  return {};
}

FileStatus FlushFileSystem(std::string_view winPath) {
  detail::Resolved r;
  if (FileError e = detail::Resolve(winPath, r); e != FileError::None) return Fail(e);
  if (!r.exists) return Fail(FileError::NotFound, ENOENT);
  const int fd = open(r.host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return StatusFromErrno(errno);
  // One call for the whole tree instead of one fsync per file and folder.
  const int err = syncfs(fd) == 0 ? 0 : errno;
  close(fd);
  return err == 0 ? FileStatus{} : StatusFromErrno(err);
}

StateLock::StateLock(std::string_view name, Use use) {
  const bool make = use == Use::ToWrite;
  const std::string path = make ? StatePath(name) : ExistingStatePath(name);
  if (path.empty()) return;
  const int fd = open(path.c_str(), O_RDWR | (make ? O_CREAT : 0) | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    absent_ = !make && errno == ENOENT;
    return;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    busy_ = errno == EWOULDBLOCK;
    close(fd);
    return;
  }
  fd_ = fd;
}

StateLock::~StateLock() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace win
