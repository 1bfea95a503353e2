#include "platform/controls/controls.h"
#include "platform/controls/ui_services.h"

namespace vb {

Timer::Timer(Form& form, std::string name)
    : Control(form, std::move(name)), self_(std::make_shared<Timer*>(this)) {}

Timer::~Timer() {
  self_.reset();
  // Services installed since the start may have replaced (and freed) the ones holding the ticket.
  if (ticket_ != 0 && clock_ == &Ui()) clock_->StopTimer(ticket_);
}

void Timer::SetInterval(int ms) {
  if (ms == interval_ || ms < 0) return;
  interval_ = ms;
  Reschedule();
}

void Timer::SetTimerEnabled(bool enabled) {
  if (enabled == timerEnabled_) return;
  timerEnabled_ = enabled;
  Reschedule();
}

void Timer::Reschedule() {
  if (ticket_ != 0) {
    if (clock_ == &Ui()) clock_->StopTimer(ticket_);
    ticket_ = 0;
    clock_ = nullptr;
  }
  if (!timerEnabled_ || interval_ <= 0 || !Parent().Loaded()) return;
  clock_ = &Ui();
  const std::weak_ptr<Timer*> self = self_;
  ticket_ = clock_->StartTimer(interval_, [self] {
    const auto alive = self.lock();
    if (alive && (*alive)->Timer_) (*alive)->Timer_();
  });
}

}  // namespace vb
