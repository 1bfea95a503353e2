#include "tests/faults/traced_program.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "tests/faults/start_report.h"
#include "tests/test_data.h"

namespace faults {
namespace {

namespace fs = std::filesystem;

// The program's own libraries ("libcorvane_platform.so", and those it loads when it needs them
// from the platform library's folder); it finds them through its build folder, or beside a copy.
bool IsOwnLibrary(const fs::path& file) {
  const std::string name = file.filename().string();
  return name.rfind("libcorvane_", 0) == 0 && file.extension() == ".so";
}

bool BecomeUser(int uid) {
  return setgroups(0, nullptr) == 0 && setgid(static_cast<gid_t>(uid)) == 0 &&
         setuid(static_cast<uid_t>(uid)) == 0;
}

// In the child: the sandbox's drive table, a configuration folder of its own, standard error to
// `errFile`, the library folder `libraries` when the program is a copy, and the user `uid`
// unless it is -1.
void PrepareChild(const std::string& drives, const std::string& errFile, int uid,
                  const std::string& libraries, const StartReport& report) {
  setenv("CORVANE_DRIVES", drives.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (errFile + ".config").c_str(), 1);
  if (!libraries.empty()) setenv("LD_LIBRARY_PATH", libraries.c_str(), 1);
  const int in = open("/dev/null", O_RDONLY);
  const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int out = open((errFile + ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(in, 0);
  dup2(out, 1);
  dup2(err, 2);
  if (uid >= 0 && !BecomeUser(uid)) report.Failed(StartStep::Prepare);
}

std::vector<std::string> Argv(const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::string> argv{program};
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
  run.out = corvane_test::ReadAll(errFile + ".out");
}

// A copy of the program and its libraries, made once per test process, in a folder of the
// temporary folder that every user may read: the build folder may lie where another user cannot
// go (a clone in root's home, mode 0700).
fs::path& CopyFolder() {
  static fs::path folder;
  return folder;
}

void RemoveProgramCopy() {
  std::error_code ignored;
  fs::remove_all(CopyFolder(), ignored);
}

bool MakeProgramCopy() {
  const fs::path folder =
      fs::temp_directory_path() / ("corvane-program-" + std::to_string(getpid()));
  CopyFolder() = folder;
  std::atexit(RemoveProgramCopy);
  const fs::path built = fs::path(CORVANE_PROGRAM).parent_path();
  const auto replace = fs::copy_options::overwrite_existing;
  std::error_code ec;
  if (!fs::create_directories(folder, ec) && ec) return false;
  std::vector<fs::path> copied = {folder, folder / "corvane"};
  if (!fs::copy_file(CORVANE_PROGRAM, folder / "corvane", replace, ec)) return false;
  for (const fs::directory_entry& entry : fs::directory_iterator(built, ec)) {
    if (!IsOwnLibrary(entry.path())) continue;
    copied.push_back(folder / entry.path().filename());
    if (!fs::copy_file(entry.path(), copied.back(), replace, ec)) return false;
  }
  if (ec) return false;
  const auto open = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                    fs::perms::others_read | fs::perms::others_exec;
  for (const fs::path& p : copied) {
    fs::permissions(p, open, ec);
    if (ec) return false;
  }
  return true;
}

std::string ProgramCopy(std::string& why) {
  static const bool made = MakeProgramCopy();
  if (!made) why = "the program could not be copied to " + CopyFolder().string();
  return made ? (CopyFolder() / "corvane").string() : "";
}

}  // namespace

bool UserReaches(int uid, const std::vector<std::string>& paths) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    if (!BecomeUser(uid)) _exit(1);
    for (const std::string& path : paths)
      if (access(path.c_str(), R_OK | X_OK) != 0) _exit(1);
    _exit(0);
  }
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string ProgramFor(int uid, std::string& libraries, std::string& why) {
  libraries.clear();
  if (uid < 0 || UserReaches(uid, {CORVANE_PROGRAM})) return CORVANE_PROGRAM;
  const std::string copy = ProgramCopy(why);
  if (copy.empty()) return "";
  if (!UserReaches(uid, {copy})) {
    why = "the user " + std::to_string(uid) + " can reach neither " + CORVANE_PROGRAM +
          " nor its copy " + copy;
    return "";
  }
  libraries = fs::path(copy).parent_path().string();
  return copy;
}

ProgramRun RunProgram(const std::vector<std::string>& args, const std::string& drives, int uid) {
  ProgramRun run;
  std::string libraries;
  const std::string program = ProgramFor(uid, libraries, run.why);
  if (program.empty()) return run;
  const std::string errFile = ErrFile();
  StartReport report;
  const pid_t child = fork();
  if (child < 0) {
    run.why = "fork failed";
    return run;
  }
  if (child == 0) {
    PrepareChild(drives, errFile, uid, libraries, report);
    const std::vector<std::string> argv = Argv(program, args);
    std::vector<char*> raw;
    for (const std::string& arg : argv) raw.push_back(const_cast<char*>(arg.c_str()));
    raw.push_back(nullptr);
    execv(raw[0], raw.data());
    report.Failed(StartStep::Exec);
  }
  run.why = report.Read(program);
  int status = 0;
  waitpid(child, &status, 0);
  if (!run.why.empty()) return run;
  Finish(run, status, errFile);
  return run;
}

ProgramRun RunProgramKilledAt(const std::vector<std::string>& args, const std::string& drives,
                              Call call, int nth, int actAt, const std::function<void()>& act) {
  const std::string errFile = ErrFile();
  StartReport unused;
  const TraceResult traced = RunKilledAtCall(
      Argv(CORVANE_PROGRAM, args), call, nth,
      [&] { PrepareChild(drives, errFile, -1, "", unused); }, actAt, act);
  ProgramRun run;
  run.why = traced.why;
  Finish(run, traced.status, errFile);
  return run;
}

std::vector<RecordedCall> RecordProgramCalls(const std::vector<std::string>& args,
                                             const std::string& drives, ProgramRun& run) {
  const std::string errFile = ErrFile();
  int status = 0;
  StartReport unused;
  const auto prepare = [&] {
    PrepareChild(drives, errFile, -1, "", unused);
    // LeakSanitizer cannot run under ptrace; at its exit it would fail the sanitizer build's run.
    const char* asan = std::getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
  };
  std::vector<RecordedCall> calls =
      RecordFileCalls(Argv(CORVANE_PROGRAM, args), prepare, status, run.why);
  Finish(run, status, errFile);
  return calls;
}

}  // namespace faults
