#include "engine/filtering.h"
#include "engine/utf8_case.h"

namespace engine {
namespace {

bool IsWordSeparator(char32_t c) {
  return c == U' ' || c == 0 || (c >= 9 && c <= 13);
}

template <typename Map>
std::string MapLetters(std::string_view text, Map map) {
  std::string out;
  out.reserve(text.size());
  bool wordStart = true;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t length = 1;
    bool valid = false;
    const char32_t c = DecodeUtf8(text, pos, length, valid);
    if (!valid) {
      out.append(text.substr(pos, length));
      wordStart = false;
    } else {
      AppendUtf8(out, map(c, wordStart));
      wordStart = IsWordSeparator(c);
    }
    pos += length;
  }
  return out;
}

}  // namespace

std::string ProperCase(std::string_view text) {
  return MapLetters(text, [](char32_t c, bool wordStart) {
    return wordStart ? ToUpperCodePoint(c) : ToLowerCodePoint(c);
  });
}

std::string LowerCase(std::string_view text) {
  return MapLetters(text, [](char32_t c, bool) { return ToLowerCodePoint(c); });
}

}  // namespace engine
