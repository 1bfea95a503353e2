#include "tests/faults/traced_program.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace faults {
namespace {

bool IsCall(Call call, uint64_t nr) {
  switch (call) {
    case Call::Fsync:
      return nr == SYS_fsync;
    case Call::Rename:
#ifdef SYS_rename
      if (nr == SYS_rename) return true;
#endif
      return nr == SYS_renameat;
    case Call::RenameNoReplace:
      return nr == SYS_renameat2;
    case Call::Unlink:
#ifdef SYS_unlink
      if (nr == SYS_unlink) return true;
#endif
      return nr == SYS_unlinkat;
    case Call::CopyRange:
      return nr == SYS_copy_file_range;
  }
  return false;
}

// In the child: the sandbox's drive table, a configuration folder of its own, standard error to
// `errFile`; then the program.
[[noreturn]] void StartProgram(const std::vector<std::string>& args, const std::string& drives,
                               const std::string& errFile, bool traced, int uid) {
  setenv("CORVANE_DRIVES", drives.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (errFile + ".config").c_str(), 1);
  const int in = open("/dev/null", O_RDONLY);
  const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(in, 0);
  dup2(in, 1);
  dup2(err, 2);
  if (traced) ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
  if (uid >= 0 && (setgroups(0, nullptr) != 0 || setgid(static_cast<gid_t>(uid)) != 0 ||
                   setuid(static_cast<uid_t>(uid)) != 0))
    _exit(126);
  std::vector<char*> argv{const_cast<char*>(CORVANE_PROGRAM)};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  execv(CORVANE_PROGRAM, argv.data());
  _exit(127);
}

std::string ErrFile() {
  return std::string(std::getenv("XDG_STATE_HOME")) + "-program-err";
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void Finish(ProgramRun& run, int status, const std::string& errFile) {
  if (WIFEXITED(status)) run.code = WEXITSTATUS(status);
  run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  run.err = ReadFile(errFile);
}

// Steps the traced child from system call to system call until it enters the `nth` `call`,
// then kills it there. Threads the program starts are traced as well.
void TraceUntil(pid_t child, Call call, int nth, ProgramRun& run, int& status) {
  int seen = 0;
  pid_t stopped = child;
  int signal = 0;
  for (;;) {
    if (ptrace(PTRACE_SYSCALL, stopped, nullptr, signal) != 0 && errno != ESRCH) {
      run.why = std::string("ptrace: ") + std::strerror(errno);
      kill(child, SIGKILL);
    }
    int st = 0;
    stopped = waitpid(-1, &st, __WALL);
    if (stopped < 0) return;
    signal = 0;
    if (WIFEXITED(st) || WIFSIGNALED(st)) {
      if (stopped != child) continue;
      status = st;
      return;
    }
    if (!WIFSTOPPED(st)) continue;
    const int sig = WSTOPSIG(st);
    if (sig != (SIGTRAP | 0x80)) {
      // A signal for the program, or the stop of a new thread or an event: passed on.
      if (sig != SIGTRAP && sig != SIGSTOP) signal = sig;
      continue;
    }
    __ptrace_syscall_info info{};
    if (ptrace(PTRACE_GET_SYSCALL_INFO, stopped, sizeof info, &info) <= 0) continue;
    if (info.op != PTRACE_SYSCALL_INFO_ENTRY || !IsCall(call, info.entry.nr)) continue;
    if (++seen < nth) continue;
    kill(child, SIGKILL);
    while (waitpid(child, &status, __WALL) == child && !WIFEXITED(status) && !WIFSIGNALED(status)) {
    }
    return;
  }
}

}  // namespace

ProgramRun RunProgram(const std::vector<std::string>& args, const std::string& drives, int uid) {
  ProgramRun run;
  const std::string errFile = ErrFile();
  const pid_t child = fork();
  if (child < 0) {
    run.why = "fork failed";
    return run;
  }
  if (child == 0) StartProgram(args, drives, errFile, false, uid);
  int status = 0;
  waitpid(child, &status, 0);
  Finish(run, status, errFile);
  return run;
}

ProgramRun RunProgramKilledAt(const std::vector<std::string>& args, const std::string& drives,
                              Call call, int nth) {
  ProgramRun run;
  const std::string errFile = ErrFile();
  const pid_t child = fork();
  if (child < 0) {
    run.why = "fork failed";
    return run;
  }
  if (child == 0) StartProgram(args, drives, errFile, true, -1);
  int status = 0;
  // The child stops at its exec; from there every system call stops it twice.
  if (waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) {
    run.why = "the program did not stop at its start";
    Finish(run, status, errFile);
    return run;
  }
  if (ptrace(PTRACE_SETOPTIONS, child, nullptr,
             PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL | PTRACE_O_TRACECLONE) != 0) {
    run.why = std::string("ptrace: ") + std::strerror(errno);
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return run;
  }
  TraceUntil(child, call, nth, run, status);
  Finish(run, status, errFile);
  return run;
}

}  // namespace faults
