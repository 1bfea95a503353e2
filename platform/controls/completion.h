// Work that another thread finishes while the user-interface thread waits for it through
// Ui().WaitFor, so that the windows keep answering in the meantime.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>

namespace vb {

class Completion {
 public:
  // Marks the work as finished and wakes the waiter; safe from any thread, once or more.
  void Finish();
  bool Finished() const;
  // Blocks the calling thread until the work is finished.
  void Wait();
  // `wake` runs (on the finishing thread) when the work finishes, at once if it has finished
  // already; an empty function removes it. A waiter that runs an event loop sets it.
  void SetWaker(std::function<void()> wake);

 private:
  mutable std::mutex mutex_;
  std::condition_variable finished_;
  bool done_ = false;
  std::function<void()> wake_;
};

}  // namespace vb
