// The program's folder: where settings.ini, exif.ini and the help live, beside the executable.
#include <unistd.h>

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

// A drive table that leaves the executable's folder out (a test's sandbox, a user's own table)
// would leave the program without its settings and help; the folder is then reached under the
// name a Windows program folder has, on the table's first drive.
void AddProgramFolderMount(std::vector<Mount>& mounts) {
  const std::string host = ProgramHostFolder();
  if (host.empty() || UnderAnyMount(mounts, host)) return;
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
  std::string folder = ToWinPath(detail::ProgramHostFolder());
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();
  return folder;
}

}  // namespace win
