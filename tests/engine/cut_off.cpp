#include "tests/engine/cut_off.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/files/files.h"

namespace engine_test {

void KillSelf() {
  raise(SIGKILL);
  _exit(99);
}

bool RunKilledAt(int nth, const std::function<void()>& work) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    if (nth > 0) win::InjectAction(nth, [] { KillSelf(); });
    work();
    _exit(0);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace engine_test
