// The real program run as a child of the test: plainly, or traced so that it is killed with
// SIGKILL exactly as it enters one of its system calls (see call_tracer.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/faults/call_tracer.h"

namespace faults {

struct ProgramRun {
  int code = -1;  // the exit code; -1 when the program did not exit by itself
  bool killed = false;
  std::string out;  // what it wrote to standard output
  std::string err;  // what it wrote to standard error
  std::string why;  // set when the program could not be run or traced
};

// True when the user `uid` may read and enter (or run) each of `paths`.
bool UserReaches(int uid, const std::vector<std::string>& paths);
// The program as the user `uid` can start it: the one built beside the tests when that user
// reaches it, otherwise a copy with its library in the temporary folder (`libraries` is then
// the folder to find the library in). "" with `why` when the user can reach neither.
std::string ProgramFor(int uid, std::string& libraries, std::string& why);

// Runs the program built beside the tests with `args`, the drive table `drives`, its standard
// input empty; as the user `uid` (and its group) when that is not -1, so that a test run as root
// meets the permissions a user meets (from a copy, see ProgramFor). A program that could not be
// started has `why` set and no exit code.
ProgramRun RunProgram(const std::vector<std::string>& args, const std::string& drives,
                      int uid = -1);
// The same, killed as it enters its `nth` call of `call`, before the call does anything. When
// `act` is given it runs while the program waits at its `actAt` call of `call` (another program
// at work on the same files).
ProgramRun RunProgramKilledAt(const std::vector<std::string>& args, const std::string& drives,
                              Call call, int nth, int actAt = 0,
                              const std::function<void()>& act = {});

// The same, run to its end, with every flush, rename and unlink it made, in order.
std::vector<RecordedCall> RecordProgramCalls(const std::vector<std::string>& args,
                                             const std::string& drives, ProgramRun& run);

}  // namespace faults
