#include "exif/value_text.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>

bool FormatFixed(double value, int decimals, std::string& text) {
  if (!std::isfinite(value)) return false;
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
  const std::string number(text.substr(start, end - start));
  const double value = std::strtod(number.c_str(), nullptr);
  return std::isfinite(value) ? value : 0;
}

namespace {

bool IsValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    int follow = 0;
    uint32_t code = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      follow = 1;
      code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      follow = 2;
      code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      follow = 3;
      code = c & 0x07;
    } else {
      return false;
    }
    if (s.size() - i - 1 < static_cast<std::size_t>(follow)) return false;
    for (int k = 1; k <= follow; ++k) {
      const auto f = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((f & 0xC0) != 0x80) return false;
      code = (code << 6) | (f & 0x3F);
    }
    const uint32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (code < least[follow] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += static_cast<std::size_t>(follow) + 1;
  }
  return true;
}

// Windows-1252 characters of the bytes 0x80 to 0x9F; the five unassigned bytes keep their code.
constexpr uint16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

std::string OutsideBytesAsText(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return std::string(bytes);
  std::string text;
  text.reserve(bytes.size() * 2);
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    AppendUtf8(text, (c >= 0x80 && c <= 0x9F) ? kHighControls[c - 0x80] : c);
  }
  return text;
}
