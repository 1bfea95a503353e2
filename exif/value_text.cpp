#include "exif/value_text.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>

bool FormatFixed(double value, int decimals, std::string& text) {
  if (!FixedFits(value)) return false;
  static constexpr double kPowers[] = {1.0, 10.0, 100.0, 1000.0};
  const double scale =
      decimals >= 0 && decimals <= 3 ? kPowers[decimals] : std::pow(10.0, decimals);
  // Rounding first makes the half-way cases go away from zero rather than to even.
  const double scaled = value * scale;
  if (std::isfinite(scaled) && std::fabs(scaled) < 9e15) value = std::round(scaled) / scale;
  if (value == 0) value = 0;  // no "-0.0"
  char buffer[400];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (error != std::errc()) return false;
  text.assign(buffer, end);
  const char* point = std::localeconv()->decimal_point;
  const auto dot = text.find('.');
  if (dot != std::string::npos && point != nullptr && *point != '\0') text.replace(dot, 1, point);
  return true;
}

double LeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
  const std::size_t start = i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  const auto isDigit = [&text](std::size_t at) {
    return at < text.size() && text[at] >= '0' && text[at] <= '9';
  };
  const std::size_t integerStart = i;
  while (isDigit(i)) ++i;
  const std::size_t integerEnd = i;
  bool digits = i > integerStart;
  if (i < text.size() && text[i] == '.') {
    const std::size_t fractionStart = ++i;
    while (isDigit(i)) ++i;
    digits = digits || i > fractionStart;
  }
  if (!digits) return 0;
  std::size_t end = i;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
    if (isDigit(j)) {
      while (isDigit(j)) ++j;
      end = j;
    }
  }
  // Up to 15 digits and nothing else (an offset, a count) are an integer that a double holds
  // exactly, which is what strtod would give for them.
  if (start == integerStart && end == integerEnd && end - start <= 15) {
    uint64_t whole = 0;
    for (std::size_t k = start; k < end; ++k) whole = whole * 10 + uint64_t(text[k] - '0');
    return static_cast<double>(whole);
  }
  const std::string number(text.substr(start, end - start));
  const double value = std::strtod(number.c_str(), nullptr);
  return std::isfinite(value) ? value : 0;
}
