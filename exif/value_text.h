// The number and text conversions of the reader's display texts.
#pragma once

#include <cmath>
#include <string>
#include <string_view>

// `value` with at least one integer digit and exactly `decimals` decimals, rounded half away
// from zero, with the decimal separator of the user's locale. False when the value is not finite
// (an arithmetic overflow for the caller).
bool FormatFixed(double value, int decimals, std::string& text);
// True exactly for the values FormatFixed writes with up to 3 decimals: the finite ones.
inline bool FixedFits(double value) {
  return std::isfinite(value);
}

// The leading decimal number of a text (blanks skipped, sign, digits, one point, exponent), 0
// when it starts with none; what the classic Val gives.
double LeadingNumber(std::string_view text);
