// What a child that was to become the program says when it cannot: a pipe closed by a
// successful exec, on which a failed step writes its errno before the child exits. A parent
// that reads nothing knows the program started; otherwise it says which step failed and why,
// instead of taking the child's exit code for the program's.
#pragma once

#include <string>

namespace faults {

// The steps of a child before the program runs, in order.
enum class StartStep : int { Prepare = 1, Trace, Exec };

class StartReport {
 public:
  StartReport();
  ~StartReport();
  StartReport(const StartReport&) = delete;
  StartReport& operator=(const StartReport&) = delete;

  // In the child: says that `step` failed with the current errno and ends the child.
  [[noreturn]] void Failed(StartStep step) const;
  // In the parent, after the child has exec'd or ended: "" when the program started, else the
  // failed step and its reason ("cannot start /root/corvane/build/corvane: Permission denied").
  std::string Read(const std::string& program);

 private:
  int read_ = -1;
  int write_ = -1;
};

}  // namespace faults
