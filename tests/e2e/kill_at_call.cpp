// kill_at_call CALL NTH PROGRAM [ARGUMENTS...]: runs PROGRAM and kills it with SIGKILL as it
// enters its NTH call of CALL (fsync, rename, renameat2, unlink, copy_file_range), before that
// call does anything. Exit status 0 when the kill fell there, 1 when the program ended first,
// 2 for bad usage or a program that cannot be traced.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "tests/faults/call_tracer.h"

int main(int argc, char** argv) {
  const std::map<std::string, faults::Call> calls = {{"fsync", faults::Call::Fsync},
                                                     {"rename", faults::Call::Rename},
                                                     {"renameat2", faults::Call::RenameNoReplace},
                                                     {"unlink", faults::Call::Unlink},
                                                     {"copy_file_range", faults::Call::CopyRange}};
  if (argc < 4 || !calls.contains(argv[1]) || std::atoi(argv[2]) < 1) {
    std::fprintf(stderr,
                 "usage: kill_at_call fsync|rename|renameat2|unlink|copy_file_range NTH "
                 "PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  const std::vector<std::string> program(argv + 3, argv + argc);
  const faults::TraceResult run =
      faults::RunKilledAtCall(program, calls.at(argv[1]), std::atoi(argv[2]), {});
  if (!run.why.empty()) {
    std::fprintf(stderr, "kill_at_call: %s\n", run.why.c_str());
    return 2;
  }
  if (run.Killed()) return 0;
  std::fprintf(stderr, "kill_at_call: the program ended before its call %s %s (status %d)\n",
               argv[1], argv[2], WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1);
  return 1;
}
