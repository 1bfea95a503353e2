#include "engine/filtering.h"
#include "platform/text/case_map.h"
#include "platform/text/utf8.h"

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
    const text::DecodedChar c = text::DecodeAt(text, pos);
    if (!c.valid) {
      out += text[pos];
      wordStart = false;
    } else {
      text::AppendUtf8(out, map(c.codePoint, wordStart));
      wordStart = IsWordSeparator(c.codePoint);
    }
    pos += c.length;
  }
  return out;
}

}  // namespace

std::string ProperCase(std::string_view text) {
  return MapLetters(text, [](char32_t c, bool wordStart) {
    return wordStart ? text::ToUpperCodePoint(c) : text::ToLowerCodePoint(c);
  });
}

std::string LowerCase(std::string_view text) {
  return MapLetters(text, [](char32_t c, bool) { return text::ToLowerCodePoint(c); });
}

}  // namespace engine
