// Simple case mapping of UTF-8 text for the scripts that file names commonly use (Latin,
// Greek, Cyrillic, Armenian, full-width Latin). Bytes that are not valid UTF-8 pass unchanged,
// one by one, so a character is never split.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

char32_t ToUpperCodePoint(char32_t c);
char32_t ToLowerCodePoint(char32_t c);

// Decodes the character at `pos`; `length` receives its byte count. An invalid or cut sequence
// gives one byte with `valid` false.
char32_t DecodeUtf8(std::string_view text, std::size_t pos, std::size_t& length, bool& valid);
void AppendUtf8(std::string& out, char32_t c);

}  // namespace engine
