// A pass cut off as a killed program is: the work runs in a child process that dies of SIGKILL
// at a chosen point, leaving the disk and the journal exactly as the kill found them.
#pragma once

#include <functional>

namespace engine_test {

// Runs `work` in a child process that the file layer's fault seam kills when its `nth` file
// operation from the start of `work` begins (0: the work kills itself). True when the child died
// of SIGKILL.
bool RunKilledAt(int nth, const std::function<void()>& work);
// Ends the calling process at once, as the kernel ends a killed program.
[[noreturn]] void KillSelf();

}  // namespace engine_test
