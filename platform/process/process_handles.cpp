#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <unordered_map>

#include "platform/process/process.h"

extern char** environ;

namespace win {

namespace {

struct ProcessHandle {
  int pidfd = -1;
  pid_t pid = 0;
};

struct HandleTable {
  std::mutex lock;
  std::unordered_map<HANDLE, ProcessHandle> handles;
  std::uintptr_t next = 0x7000;
};

HandleTable& Table() {
  static HandleTable table;
  return table;
}

bool Lookup(HANDLE handle, ProcessHandle& found) {
  HandleTable& t = Table();
  std::lock_guard guard(t.lock);
  const auto it = t.handles.find(handle);
  if (it == t.handles.end()) return false;
  found = it->second;
  return true;
}

bool LooksLikeWindowsPath(const std::string& program) {
  return program.find('\\') != std::string::npos || (program.size() >= 2 && program[1] == ':');
}

}  // namespace

bool StartCommandLine(std::string_view commandLine, DWORD* processId) {
  std::vector<std::string> args = SplitCommandLine(commandLine);
  if (args.empty() || args[0].empty()) return false;
  std::string program = args[0];
  if (LooksLikeWindowsPath(program) && !ResolvePath(program, program)) return false;
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // A name without a folder is searched on the program path; a path is started as it is.
  const int error =
      program.find('/') == std::string::npos
          ? posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ)
          : posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (error != 0) return false;
  if (processId != nullptr) *processId = static_cast<DWORD>(pid);
  return true;
}

HANDLE OpenProcess(DWORD desiredAccess, bool inheritHandle, DWORD processId) {
  if (desiredAccess != SYNCHRONIZE || processId == 0) return nullptr;
  const long fd = syscall(SYS_pidfd_open, static_cast<pid_t>(processId), 0);
  if (fd < 0) return nullptr;
  if (!inheritHandle) fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
  HandleTable& t = Table();
  std::lock_guard guard(t.lock);
  HANDLE handle = reinterpret_cast<HANDLE>(t.next);
  t.next += 4;
  t.handles[handle] = {static_cast<int>(fd), static_cast<pid_t>(processId)};
  return handle;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  ProcessHandle process;
  if (!Lookup(handle, process)) return WAIT_FAILED;
  pollfd p{process.pidfd, POLLIN, 0};
  const int timeout = milliseconds == INFINITE ? -1 : static_cast<int>(milliseconds);
  int ready = 0;
  do {
    ready = poll(&p, 1, timeout);
  } while (ready < 0 && errno == EINTR);
  if (ready < 0) return WAIT_FAILED;
  if (ready == 0) return WAIT_TIMEOUT;
  // Our own child is reaped so that it leaves no zombie; another process's fails harmlessly.
  siginfo_t info{};
  (void)waitid(P_PID, static_cast<id_t>(process.pid), &info, WEXITED | WNOHANG);
  return WAIT_OBJECT_0;
}

bool CloseHandle(HANDLE handle) {
  HandleTable& t = Table();
  std::lock_guard guard(t.lock);
  const auto it = t.handles.find(handle);
  if (it == t.handles.end()) return false;
  close(it->second.pidfd);
  t.handles.erase(it);
  return true;
}

}  // namespace win
