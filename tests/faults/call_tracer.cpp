#include "tests/faults/call_tracer.h"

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
#include <cstring>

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

}  // namespace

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
