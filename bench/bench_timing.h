// The clock and the small sums every benchmark program times with.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

// Milliseconds since `from`.
inline double Ms(Clock::time_point from) {
  return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

inline double TimeMs(const std::function<void()>& work) {
  const auto start = Clock::now();
  work();
  return Ms(start);
}

inline double Seconds(const std::function<void()>& work) {
  return TimeMs(work) / 1000.0;
}

// The middle value (the upper one of an even count).
inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace bench
