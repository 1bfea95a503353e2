#include <cmath>

#include "platform/controls/controls.h"

namespace vb {

bool ProgressBar::SetValue(float value) {
  // The classic bar raises an error for a value outside Min..Max and keeps the last one.
  if (std::isnan(value) || value < min_ || value > max_) return false;
  if (value == value_) return true;
  value_ = value;
  Notify(Aspect::Value);
  return true;
}

}  // namespace vb
