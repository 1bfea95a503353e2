// The progress bar of a long rename on standard error: it hears the engine's prgBar1 and draws
// a line of its own once the pass has run for half a second, on a terminal only.
#pragma once

#include <chrono>

#include "cli/io.h"
#include "platform/controls/controls.h"

namespace cli {

class ProgressMeter : public vb::FormObserver {
 public:
  // `quiet` is how long a pass runs before the bar is drawn.
  ProgressMeter(vb::Form& form, vb::ProgressBar& bar, Io& io,
                std::chrono::milliseconds quiet = std::chrono::milliseconds(500));
  ~ProgressMeter() override;
  ProgressMeter(const ProgressMeter&) = delete;
  ProgressMeter& operator=(const ProgressMeter&) = delete;

  void ControlChanged(vb::Control& control, vb::Aspect aspect) override;
  void FormChanged(vb::Form&, vb::Aspect) override {}

 private:
  using Clock = std::chrono::steady_clock;
  void Draw(float percent);

  vb::Form& form_;
  vb::ProgressBar& bar_;
  Io& io_;
  std::chrono::milliseconds quiet_;
  Clock::time_point start_ = Clock::now();
  Clock::time_point lastDrawn_{};
  bool drawn_ = false;
};

}  // namespace cli
