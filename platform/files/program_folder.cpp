// The program's folder: where settings.ini and exif.ini live and where the help is read.
//
// Run from its build folder, or from any folder of its own that the user may write, the program
// keeps these files beside its executable, as the classic program keeps them in its own folder.
// Installed, the executable sits in PREFIX/bin, which the user cannot write (and which even root
// should not fill with settings): the program then keeps settings.ini and exif.ini in the user's
// configuration folder, $XDG_CONFIG_HOME/corvane (~/.config/corvane), and reads the files installed
// with it (the help) from PREFIX/share/corvane. The program counts as installed when that folder
// exists beside its bin folder; otherwise the executable's folder is the program's folder as long
// as the user may write it. On a first start in the configuration folder, a settings.ini shipped
// beside the executable or in $XDG_CONFIG_DIRS/corvane (/etc/xdg/corvane) becomes the user's file,
// so it is read as the defaults. Only where the files live changes, never their formats.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <mutex>

#include "platform/files/files_internal.h"

namespace win {
namespace {

std::mutex& AppPathMutex() {
  static std::mutex m;
  return m;
}
std::string& AppPathOverride() {
  static std::string path;
  return path;
}

bool UnderAnyMount(const std::vector<detail::Mount>& mounts, const std::string& host) {
  std::string_view rest;
  for (const detail::Mount& m : mounts) {
    if (detail::UnderHost(host, m.hostPath, rest)) return true;
  }
  return false;
}

bool IsFolder(const std::string& host) {
  struct stat st {};
  return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& host) {
  struct stat st {};
  return stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string WithoutTrailingBackslash(std::string winPath) {
  while (!winPath.empty() && winPath.back() == '\\') winPath.pop_back();
  return winPath;
}

// The first shipped copy of a file: beside the executable, then in each system configuration
// folder, most important first.
std::string ShippedDefaults(const detail::ProgramFolders& folders, const std::string& name) {
  std::vector<std::string> candidates{detail::JoinHost(folders.executable, name)};
  for (const std::string& dir : detail::ConfigDirs()) {
    candidates.push_back(detail::JoinHost(dir, "corvane/" + name));
  }
  for (const std::string& candidate : candidates) {
    if (IsRegularFile(candidate)) return candidate;
  }
  return {};
}

// Gives the user's folder the shipped copy of `name` when the user has none; never replaces.
void TakeShippedCopy(const detail::ProgramFolders& folders, const std::string& name) {
  const std::string target = detail::JoinHost(folders.settings, name);
  struct stat st {};
  if (lstat(target.c_str(), &st) == 0 || errno != ENOENT) return;
  const std::string source = ShippedDefaults(folders, name);
  if (source.empty()) return;
  const std::string winSource = ToWinPath(source);
  const std::string winTarget = ToWinPath(target);
  if (winSource.empty() || winTarget.empty() || !CopyFile(winSource, winTarget)) return;
  // The shipped file may be read-only; the user's copy is the user's to change.
  if (stat(target.c_str(), &st) == 0) chmod(target.c_str(), (st.st_mode & 07777) | S_IWUSR);
}

}  // namespace

namespace detail {

std::string ProgramHostFolder() {
  char buf[PATH_MAX];
  const ssize_t len = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (len <= 0) return {};
  const std::string exe(buf, static_cast<size_t>(len));
  const size_t slash = exe.find_last_of('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? "/" : exe.substr(0, slash);
}

ProgramFolders ProgramFoldersOf(const std::string& executableFolder) {
  ProgramFolders folders;
  folders.executable = executableFolder;
  const size_t slash = executableFolder.find_last_of('/');
  const std::string prefix = slash == 0 || slash == std::string::npos
                                 ? std::string("/")
                                 : executableFolder.substr(0, slash);
  const std::string shared = JoinHost(prefix, "share/corvane");
  const bool installed = executableFolder != "/" && IsFolder(shared);
  folders.files = installed ? shared : executableFolder;
  folders.ownFolder = !installed && access(executableFolder.c_str(), W_OK) == 0;
  folders.settings = folders.ownFolder ? executableFolder : JoinHost(ConfigHome(), "corvane");
  return folders;
}

void PrepareProgramFolders(const ProgramFolders& folders,
                           const std::vector<std::string>& defaultFiles) {
  if (folders.ownFolder || !MakeFolders(folders.settings)) return;
  for (const std::string& name : defaultFiles) TakeShippedCopy(folders, name);
}

// A drive table that leaves the program's folder out (a test's sandbox, a user's own table) would
// leave the program without its settings; the folder is then reached under the name a Windows
// program folder has, on the table's first drive. (The help of an installed program is reached
// through the table like any other file.)
void AddProgramFolderMount(std::vector<Mount>& mounts) {
  const std::string executable = ProgramHostFolder();
  if (executable.empty()) return;
  const std::string host = ProgramFoldersOf(executable).settings;
  if (UnderAnyMount(mounts, host)) return;
  const Mount* first = nullptr;
  for (const Mount& m : mounts) {
    if (m.components.empty() && (first == nullptr || m.drive < first->drive)) first = &m;
  }
  if (first == nullptr) return;
  Mount program;
  program.drive = first->drive;
  program.components = {"program files", "corvane"};
  program.winPrefix = std::string(1, program.drive) + ":\\program files\\corvane";
  program.hostPath = host;
  program.programFolder = true;
  // The user's configuration folder may not exist before the first start.
  program.createOnDemand = true;
  mounts.push_back(std::move(program));
}

}  // namespace detail

void SetAppPath(std::string_view winPath) {
  std::lock_guard lock(AppPathMutex());
  AppPathOverride() = std::string(winPath);
}

std::string AppPath() {
  {
    std::lock_guard lock(AppPathMutex());
    if (!AppPathOverride().empty()) return AppPathOverride();
  }
  return WithoutTrailingBackslash(
      ToWinPath(detail::ProgramFoldersOf(detail::ProgramHostFolder()).settings));
}

std::string AppFilesPath() {
  {
    std::lock_guard lock(AppPathMutex());
    if (!AppPathOverride().empty()) return AppPathOverride();
  }
  return WithoutTrailingBackslash(
      ToWinPath(detail::ProgramFoldersOf(detail::ProgramHostFolder()).files));
}

void PrepareAppPath(const std::vector<std::string>& defaultFiles) {
  {
    std::lock_guard lock(AppPathMutex());
    if (!AppPathOverride().empty()) return;
  }
  detail::PrepareProgramFolders(detail::ProgramFoldersOf(detail::ProgramHostFolder()),
                                defaultFiles);
}

}  // namespace win
