#include "cli/progress_meter.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace cli {
namespace {

// A bar redrawn more often than this only costs time.
constexpr auto kDrawInterval = std::chrono::milliseconds(100);

}  // namespace

ProgressMeter::ProgressMeter(vb::Form& form, vb::ProgressBar& bar, Io& io,
                             std::chrono::milliseconds quiet)
    : form_(form), bar_(bar), io_(io), quiet_(quiet) {
  if (io_.errIsTerminal) form_.Attach(this);
}

ProgressMeter::~ProgressMeter() {
  if (!io_.errIsTerminal) return;
  form_.Detach(this);
  // The finished bar's line is cleared, so that the report starts on a clean line.
  if (drawn_) io_.err("\r" + std::string(std::size_t(std::max(1, io_.errColumns - 1)), ' ') + "\r");
}

void ProgressMeter::ControlChanged(vb::Control& control, vb::Aspect aspect) {
  if (&control != &bar_ || aspect != vb::Aspect::Value) return;
  const Clock::time_point now = Clock::now();
  if (now - start_ < quiet_ || now - lastDrawn_ < kDrawInterval) return;
  lastDrawn_ = now;
  Draw(bar_.Value());
}

void ProgressMeter::Draw(float percent) {
  const int width = std::clamp(io_.errColumns - 16, 10, 60);
  const int filled = std::clamp(int(std::lround(percent / 100.0f * float(width))), 0, width);
  std::string line = "\rRenaming [";
  line.append(std::size_t(filled), '#').append(std::size_t(width - filled), ' ');
  line += "] " + std::to_string(std::lround(percent)) + "%";
  io_.err(line);
  drawn_ = true;
}

}  // namespace cli
