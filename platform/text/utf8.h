// UTF-8 as every layer reads it: a byte that does not start a well-formed sequence (a stray
// continuation byte, a cut sequence, an overlong form, a surrogate, a value past U+10FFFF) stands
// alone as one character, so that a host name in another encoding survives unchanged and a
// character is never split.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

struct DecodedChar {
  char32_t codePoint;  // the byte's own value when not valid
  std::size_t length;  // bytes taken, 1 when not valid
  bool valid;
};

// The character that starts at `pos`, which must be inside `text`.
DecodedChar DecodeAt(std::string_view text, std::size_t pos);
// Length in bytes of the character that starts at `pos` (1 for a stray byte). Inline for the
// byte below 0x80 that most names are made of: counting the characters of a name then costs no
// call per character.
inline std::size_t CharBytes(std::string_view text, std::size_t pos) {
  if (static_cast<unsigned char>(text[pos]) < 0x80) return 1;
  return DecodeAt(text, pos).length;
}

void AppendUtf8(std::string& out, char32_t codePoint);
std::string EncodeUtf8(char32_t codePoint);

bool IsValidUtf8(std::string_view text);
// Number of characters.
std::size_t CharCount(std::string_view text);
// The first `count` characters (all of `text` when it has fewer).
std::string_view LeftChars(std::string_view text, std::size_t count);

}  // namespace text
