// UTF-8 helpers of the toolkit: characters are never split, and bytes that are not UTF-8 count
// as one character each, so that a host name in another encoding survives unchanged.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vb::detail {

// Length in bytes of the character that starts at `pos` (1 for a stray byte).
std::size_t CharBytes(std::string_view text, std::size_t pos);
// Number of characters.
std::size_t CharCount(std::string_view text);
// The code point that starts at `pos`, or -1 for a stray byte.
long DecodeAt(std::string_view text, std::size_t pos);
std::string EncodeUtf8(char32_t codePoint);
// The text with every character case-folded; stray bytes are kept as they are.
std::string FoldCase(std::string_view text);

}  // namespace vb::detail
