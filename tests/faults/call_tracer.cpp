#include "tests/faults/call_tracer.h"

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "tests/faults/start_report.h"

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

// Lets the traced child run until it enters the `nth` `call` (its filter stops it there), then
// kills it before the call does anything. Threads the program starts are traced as well.
void TraceUntil(pid_t child, int nth, int actAt, const std::function<void()>& act,
                TraceResult& run) {
  int& status = run.status;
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
    // The leader's death is told only once every other thread of it has been reaped.
    for (int st2 = 0;;) {
      const pid_t gone = waitpid(-1, &st2, __WALL);
      if (gone < 0) return;
      if (gone == child && (WIFEXITED(st2) || WIFSIGNALED(st2))) {
        status = st2;
        break;
      }
    }
    return;
  }
}

struct Watched {
  long nr;
  const char* name;
  int descriptor;  // the argument that is a descriptor to read as a path, or -1
  int path;        // the argument that is a path (relative to argument path - 1 when that is a
                   // descriptor of a folder), or -1
  int target;      // the same for a rename's new path
};

#if defined(__x86_64__)
const Watched kWatched[] = {
    {SYS_fsync, "fsync", 0, -1, -1},
    {SYS_fdatasync, "fdatasync", 0, -1, -1},
    {SYS_syncfs, "syncfs", 0, -1, -1},
    {SYS_rename, "rename", -1, 0, 1},
    {SYS_renameat, "renameat", -1, 1, 3},
    {SYS_renameat2, "renameat2", -1, 1, 3},
    {SYS_unlink, "unlink", -1, 0, -1},
    {SYS_unlinkat, "unlinkat", -1, 1, -1},
    {SYS_link, "link", -1, 0, 1},
    {SYS_linkat, "linkat", -1, 1, 3},
    {SYS_copy_file_range, "copy_file_range", 2, -1, -1},
};

unsigned long long Argument(const user_regs_struct& regs, int n) {
  const unsigned long long args[] = {regs.rdi, regs.rsi, regs.rdx, regs.r10, regs.r8, regs.r9};
  return args[n];
}

std::string FdPath(pid_t pid, long long fd) {
  if (fd == AT_FDCWD) return std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/cwd");
  std::error_code error;
  const auto path = std::filesystem::read_symlink(
      "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd), error);
  return error ? std::string() : path.string();
}

std::string TraceeString(pid_t pid, unsigned long long address) {
  std::string text;
  for (std::size_t at = 0; at < 4096; at += sizeof(long)) {
    errno = 0;
    const long word = ptrace(PTRACE_PEEKDATA, pid, address + at, nullptr);
    if (errno != 0) break;
    const char* bytes = reinterpret_cast<const char*>(&word);
    for (std::size_t i = 0; i < sizeof(long); ++i) {
      if (bytes[i] == '\0') return text;
      text += bytes[i];
    }
  }
  return text;
}

// A path argument, made whole with the folder descriptor before it where the call has one.
std::string PathArgument(pid_t pid, const user_regs_struct& regs, int n) {
  std::string path = TraceeString(pid, Argument(regs, n));
  if (n == 0 || path.empty() || path[0] == '/') return path;
  return FdPath(pid, static_cast<int>(Argument(regs, n - 1))) + "/" + path;
}

RecordedCall Record(pid_t pid, const Watched& w, const user_regs_struct& regs) {
  RecordedCall call{w.name, {}, {}};
  if (w.descriptor >= 0) call.path = FdPath(pid, static_cast<int>(Argument(regs, w.descriptor)));
  if (w.path >= 0) call.path = PathArgument(pid, regs, w.path);
  if (w.target >= 0) call.target = PathArgument(pid, regs, w.target);
  return call;
}
#endif

}  // namespace

std::vector<RecordedCall> RecordFileCalls(const std::vector<std::string>& argv,
                                          const std::function<void()>& prepare, int& status,
                                          std::string& why) {
  std::vector<RecordedCall> calls;
#if !defined(__x86_64__)
  (void)argv;
  (void)prepare;
  (void)status;
  why = "the recorder reads the system call arguments of x86-64 only";
  return calls;
#else
  const pid_t child = fork();
  if (child < 0) {
    why = "fork failed";
    return calls;
  }
  if (child == 0) {
    if (prepare) prepare();
    std::vector<sock_filter> code = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
    for (const Watched& w : kWatched) {
      code.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(w.nr), 0, 1));
      code.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRACE));
    }
    code.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog program{static_cast<unsigned short>(code.size()), code.data()};
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0 ||
        prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
      _exit(125);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  if (waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) {
    why = "the program did not stop at its start";
    return calls;
  }
  if (ptrace(PTRACE_SETOPTIONS, child, nullptr,
             PTRACE_O_TRACESECCOMP | PTRACE_O_EXITKILL | PTRACE_O_TRACECLONE) != 0) {
    why = std::string("ptrace: ") + std::strerror(errno);
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return calls;
  }
  pid_t stopped = child;
  int signal = 0;
  for (;;) {
    ptrace(PTRACE_CONT, stopped, nullptr, signal);
    int st = 0;
    stopped = waitpid(-1, &st, __WALL);
    if (stopped < 0) break;
    signal = 0;
    if (WIFEXITED(st) || WIFSIGNALED(st)) {
      if (stopped != child) continue;
      status = st;
      break;
    }
    if (!WIFSTOPPED(st)) continue;
    if ((st >> 8) != (SIGTRAP | (PTRACE_EVENT_SECCOMP << 8))) {
      const int sig = WSTOPSIG(st);
      if (sig != SIGTRAP && sig != SIGSTOP) signal = sig;
      continue;
    }
    user_regs_struct regs{};
    if (ptrace(PTRACE_GETREGS, stopped, nullptr, &regs) != 0) continue;
    for (const Watched& w : kWatched)
      if (static_cast<long>(regs.orig_rax) == w.nr) calls.push_back(Record(stopped, w, regs));
  }
  return calls;
#endif
}

bool TraceResult::Killed() const {
  return why.empty() && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TraceResult RunKilledAtCall(const std::vector<std::string>& argv, Call call, int nth,
                            const std::function<void()>& prepare, int actAt,
                            const std::function<void()>& act) {
  TraceResult run;
  StartReport report;
  const pid_t child = fork();
  if (child < 0) {
    run.why = "fork failed";
    return run;
  }
  if (child == 0) {
    if (prepare) prepare();
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0 || !StopAtCalls(call))
      report.Failed(StartStep::Trace);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    report.Failed(StartStep::Exec);
  }
  // The child stops at its exec; from there its filter stops it at every call of `call`. A child
  // that never got there says why, and its exit code is no result of the program.
  const std::string failed = report.Read(argv.front());
  if (waitpid(child, &run.status, 0) != child || !WIFSTOPPED(run.status)) {
    run.why = failed.empty() ? "the program did not stop at its start" : failed;
    return run;
  }
  if (ptrace(PTRACE_SETOPTIONS, child, nullptr,
             PTRACE_O_TRACESECCOMP | PTRACE_O_EXITKILL | PTRACE_O_TRACECLONE) != 0) {
    run.why = std::string("ptrace: ") + std::strerror(errno);
    kill(child, SIGKILL);
    waitpid(child, &run.status, 0);
    return run;
  }
  TraceUntil(child, nth, actAt, act, run);
  return run;
}

}  // namespace faults
