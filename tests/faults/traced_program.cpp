#include "tests/faults/traced_program.h"

#include <fcntl.h>
#include <grp.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace faults {
namespace {

// The system call numbers of `call` on this machine.
std::vector<uint32_t> NumbersOf(Call call) {
  switch (call) {
    case Call::Fsync:
      return {SYS_fsync};
    case Call::Rename:
#ifdef SYS_rename
      return {SYS_rename, SYS_renameat};
#else
      return {SYS_renameat};
#endif
    case Call::RenameNoReplace:
      return {SYS_renameat2};
    case Call::Unlink:
#ifdef SYS_unlink
      return {SYS_unlink, SYS_unlinkat};
#else
      return {SYS_unlinkat};
#endif
    case Call::CopyRange:
      return {SYS_copy_file_range};
  }
  return {};
}

// A filter that stops the program for its tracer at every call of `call` and lets every other
// call run untraced, so that tracing costs little.
bool StopAtCalls(Call call) {
  std::vector<sock_filter> code = {BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
  for (const uint32_t nr : NumbersOf(call)) {
    code.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, nr, 0, 1));
    code.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRACE));
  }
  code.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  const sock_fprog program{static_cast<unsigned short>(code.size()), code.data()};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// In the child: the sandbox's drive table, a configuration folder of its own, standard error to
// `errFile`; then the program.
[[noreturn]] void StartProgram(const std::vector<std::string>& args, const std::string& drives,
                               const std::string& errFile, const Call* traced, int uid) {
  setenv("CORVANE_DRIVES", drives.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (errFile + ".config").c_str(), 1);
  const int in = open("/dev/null", O_RDONLY);
  const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(in, 0);
  dup2(in, 1);
  dup2(err, 2);
  if (traced != nullptr &&
      (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0 || !StopAtCalls(*traced)))
    _exit(125);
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

// Lets the traced child run until it enters the `nth` `call` (its filter stops it there), then
// kills it before the call does anything. Threads the program starts are traced as well.
void TraceUntil(pid_t child, int nth, int actAt, const std::function<void()>& act, ProgramRun& run,
                int& status) {
  int seen = 0;
  pid_t stopped = child;
  int signal = 0;
  for (;;) {
    if (ptrace(PTRACE_CONT, stopped, nullptr, signal) != 0 && errno != ESRCH) {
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
    if ((st >> 8) != (SIGTRAP | (PTRACE_EVENT_SECCOMP << 8))) {
      // A signal for the program is passed on; the stop of a new thread or an event is not.
      const int sig = WSTOPSIG(st);
      if (sig != SIGTRAP && sig != SIGSTOP) signal = sig;
      continue;
    }
    if (++seen == actAt && act) act();
    if (seen < nth) continue;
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
  if (child == 0) StartProgram(args, drives, errFile, nullptr, uid);
  int status = 0;
  waitpid(child, &status, 0);
  Finish(run, status, errFile);
  return run;
}

ProgramRun RunProgramKilledAt(const std::vector<std::string>& args, const std::string& drives,
                              Call call, int nth, int actAt, const std::function<void()>& act) {
  ProgramRun run;
  const std::string errFile = ErrFile();
  const pid_t child = fork();
  if (child < 0) {
    run.why = "fork failed";
    return run;
  }
  if (child == 0) StartProgram(args, drives, errFile, &call, -1);
  int status = 0;
  // The child stops at its exec; from there its filter stops it at every call of `call`.
  if (waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) {
    run.why = "the program did not stop at its start";
    Finish(run, status, errFile);
    return run;
  }
  if (ptrace(PTRACE_SETOPTIONS, child, nullptr,
             PTRACE_O_TRACESECCOMP | PTRACE_O_EXITKILL | PTRACE_O_TRACECLONE) != 0) {
    run.why = std::string("ptrace: ") + std::strerror(errno);
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return run;
  }
  TraceUntil(child, nth, actAt, act, run, status);
  Finish(run, status, errFile);
  return run;
}

}  // namespace faults
