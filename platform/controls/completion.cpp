#include "platform/controls/completion.h"

#include "platform/controls/ui_services.h"

namespace vb {

void Completion::Finish() {
  std::lock_guard lock(mutex_);
  done_ = true;
  finished_.notify_all();
  // Called under the lock, so that SetWaker({}) returning means the waker runs no more.
  if (wake_) wake_();
}

bool Completion::Finished() const {
  std::lock_guard lock(mutex_);
  return done_;
}

void Completion::Wait() {
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [this] { return done_; });
}

void Completion::SetWaker(std::function<void()> wake) {
  std::lock_guard lock(mutex_);
  wake_ = std::move(wake);
  if (done_ && wake_) wake_();
}

void UiServices::WaitFor(Completion& work) {
  work.Wait();
}

void RecordingUi::WaitFor(Completion& work) {
  ++waits;
  if (onWait) {
    const auto hook = onWait;
    hook(work);
  }
  work.Wait();
}

}  // namespace vb
