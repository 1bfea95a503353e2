#include "tests/faults/traced_program.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/test_data.h"

namespace faults {
namespace {

// In the child: the sandbox's drive table, a configuration folder of its own, standard error to
// `errFile`, and the user `uid` unless it is -1.
void PrepareChild(const std::string& drives, const std::string& errFile, int uid) {
  setenv("CORVANE_DRIVES", drives.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (errFile + ".config").c_str(), 1);
  const int in = open("/dev/null", O_RDONLY);
  const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(in, 0);
  dup2(in, 1);
  dup2(err, 2);
  if (uid >= 0 && (setgroups(0, nullptr) != 0 || setgid(static_cast<gid_t>(uid)) != 0 ||
                   setuid(static_cast<uid_t>(uid)) != 0))
    _exit(126);
}

std::vector<std::string> Argv(const std::vector<std::string>& args) {
  std::vector<std::string> argv{CORVANE_PROGRAM};
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

std::string ErrFile() {
  return std::string(std::getenv("XDG_STATE_HOME")) + "-program-err";
}

void Finish(ProgramRun& run, int status, const std::string& errFile) {
  if (WIFEXITED(status)) run.code = WEXITSTATUS(status);
  run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  run.err = corvane_test::ReadAll(errFile);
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
  if (child == 0) {
    PrepareChild(drives, errFile, uid);
    const std::vector<std::string> argv = Argv(args);
    std::vector<char*> raw;
    for (const std::string& arg : argv) raw.push_back(const_cast<char*>(arg.c_str()));
    raw.push_back(nullptr);
    execv(raw[0], raw.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  Finish(run, status, errFile);
  return run;
}

ProgramRun RunProgramKilledAt(const std::vector<std::string>& args, const std::string& drives,
                              Call call, int nth, int actAt, const std::function<void()>& act) {
  const std::string errFile = ErrFile();
  const TraceResult traced = RunKilledAtCall(
      Argv(args), call, nth, [&] { PrepareChild(drives, errFile, -1); }, actAt, act);
  ProgramRun run;
  run.why = traced.why;
  Finish(run, traced.status, errFile);
  return run;
}

}  // namespace faults
