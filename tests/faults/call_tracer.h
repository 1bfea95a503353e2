// Runs a program traced from its exec on, and kills it with SIGKILL exactly as it enters one of
// its system calls, before that call does anything: as a power cut or `kill -9` would stop it,
// but at the same point on every run.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace faults {

// The system calls a kill can fall on.
enum class Call { Fsync, Rename, RenameNoReplace, Unlink, CopyRange };

struct TraceResult {
  int status = 0;   // as waitpid gives it
  std::string why;  // set when the program could not be started or traced
  bool Killed() const;
};

// Runs `argv` (the program's path first) as a child; `prepare` runs in the child before the
// exec (its streams, its environment). The child is killed as it enters its `nth` call of
// `call`; when `act` is given it runs while the child waits at its `actAt` call of `call`.
TraceResult RunKilledAtCall(const std::vector<std::string>& argv, Call call, int nth,
                            const std::function<void()>& prepare, int actAt = 0,
                            const std::function<void()>& act = {});

// One file-system call as the traced program made it: its name ("fsync", "syncfs",
// "renameat2", "unlinkat", ...) and the host paths it names, a descriptor read as the path it
// was opened on.
struct RecordedCall {
  std::string name;
  std::string path;    // the descriptor's, or the first path
  std::string target;  // a rename's new path
};

// Runs `argv` to its end and records, in order, every flush, rename and unlink it made; `status`
// as waitpid gives it. `why` is set when the program could not be traced (or this machine's
// registers are not read).
std::vector<RecordedCall> RecordFileCalls(const std::vector<std::string>& argv,
                                          const std::function<void()>& prepare, int& status,
                                          std::string& why);

}  // namespace faults
