#include <algorithm>

#include "platform/controls/ui_services.h"

namespace vb {

int RecordingUi::MessageBox(const std::string& prompt, int style, const std::string& title) {
  messages.push_back({prompt, style, title});
  // A copy: the hook may open another box, which grows `messages`.
  const Message shown = messages.back();
  if (onMessage) {
    const auto hook = onMessage;
    hook(shown);
  }
  if ((style & 7) == 0) return vbOK;
  if (answers.empty()) return (style & 7) == vbYesNo ? vbNo : 2;
  const int answer = answers.front();
  answers.erase(answers.begin());
  return answer;
}

int RecordingUi::StartTimer(int intervalMs, std::function<void()> tick) {
  // A timer without a positive interval would never let the clock move on.
  if (intervalMs <= 0 || !tick) return 0;
  const int ticket = nextTicket_++;
  timers_.push_back({ticket, intervalMs, now_ + intervalMs, std::move(tick)});
  return ticket;
}

void RecordingUi::StopTimer(int ticket) {
  std::erase_if(timers_, [ticket](const PendingTimer& t) { return t.ticket == ticket; });
}

void RecordingUi::Advance(int ms) {
  if (ms < 0) return;
  const long long end = now_ + ms;
  for (;;) {
    // The earliest due tick; of equal ones, the timer started first.
    auto next = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
      if (it->due > end) continue;
      if (next == timers_.end() || it->due < next->due ||
          (it->due == next->due && it->ticket < next->ticket)) {
        next = it;
      }
    }
    if (next == timers_.end()) break;
    now_ = next->due;
    next->due += next->interval;
    // The tick may stop or start timers, which moves the entries: run a copy.
    const std::function<void()> tick = next->tick;
    tick();
  }
  now_ = std::max(now_, end);
}

}  // namespace vb
