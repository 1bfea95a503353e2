// Character counts and cuts of UTF-8 texts, so that a cut never splits a character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace app {

// Number of characters (a byte that is not valid UTF-8 counts as one character).
std::size_t Utf8Length(std::string_view text);
// The first `count` characters.
std::string Utf8Left(std::string_view text, std::size_t count);

}  // namespace app
