#include "platform/text/natural_key.h"

namespace text {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::string NaturalKey(std::string_view text) {
  std::string key;
  key.reserve(text.size() * 2 + 1);
  for (std::size_t i = 0; i < text.size();) {
    if (!IsDigit(text[i])) {
      key.push_back(text[i++]);
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && IsDigit(text[end])) ++end;
    std::size_t first = i;
    while (first + 1 < end && text[first] == '0') ++first;  // "000" is the number 0
    // A name has at most 255 bytes; a longer run counts as that long, which still orders it
    // after every shorter number.
    const std::size_t digits = end - first;
    key.push_back('0');
    key.push_back(static_cast<char>(digits < 255 ? digits : 255));
    key.append(text.substr(first, end - first));
    i = end;
  }
  key.push_back('\0');
  key.append(text);
  return key;
}

}  // namespace text
