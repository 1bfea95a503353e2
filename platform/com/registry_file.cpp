#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/com/registry.h"

namespace win {

namespace {

std::string ConfigHome() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return config;
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr ? home : "") + "/.config";
}

std::string RegistryFolder() {
  return ConfigHome() + "/corvane";
}

bool MakeFolders(const std::string& folder) {
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) return true;
  }
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// ENOENT is a missing registry: reading gives an empty text.
bool ReadWhole(const std::string& path, std::string& text, bool& missing) {
  text.clear();
  missing = false;
  Descriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    missing = errno == ENOENT;
    return missing;
  }
  char buffer[16384];
  while (true) {
    const ssize_t n = read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    text.append(buffer, static_cast<std::size_t>(n));
    // Past the parser's limit the file is refused anyway; stop reading it.
    if (text.size() > (1u << 20)) return true;
  }
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool ReplaceFile(const std::string& folder, const std::string& path, const std::string& text) {
  const std::string temporary = path + ".new." + std::to_string(getpid());
  {
    Descriptor fd(open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (fd.get() < 0) return false;
    if (!WriteAll(fd.get(), text) || fsync(fd.get()) != 0) {
      unlink(temporary.c_str());
      return false;
    }
  }
  if (rename(temporary.c_str(), path.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  Descriptor dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) fsync(dir.get());
  return true;
}

}  // namespace

std::string RegistryFilePath() {
  return RegistryFolder() + "/registry";
}

HRESULT ReadRegistry(Registry& registry) {
  registry = Registry();
  std::string text;
  bool missing = false;
  if (!ReadWhole(RegistryFilePath(), text, missing)) return REGDB_E_READREGDB;
  if (missing) return S_OK;
  return ParseRegistry(text, registry);
}

HRESULT UpdateRegistry(const std::function<void(Registry&)>& edit) {
  const std::string folder = RegistryFolder();
  if (!MakeFolders(folder)) return REGDB_E_WRITEREGDB;
  const std::string lockPath = folder + "/registry.lock";
  Descriptor lock(open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (lock.get() < 0) return REGDB_E_WRITEREGDB;
  while (flock(lock.get(), LOCK_EX) != 0) {
    if (errno != EINTR) return REGDB_E_WRITEREGDB;
  }
  // The lock goes with the descriptor, after the new file is in place.
  Registry registry;
  const HRESULT read = ReadRegistry(registry);
  if (FAILED(read)) return read;
  edit(registry);
  std::string text;
  if (!FormatRegistry(registry, text)) return REGDB_E_WRITEREGDB;
  return ReplaceFile(folder, RegistryFilePath(), text) ? S_OK : REGDB_E_WRITEREGDB;
}

}  // namespace win
