// Simple case mapping for the scripts that file names commonly use (Latin, Greek, Cyrillic,
// Armenian, full-width Latin), one code point to one code point: "ß" stays "ß".
#pragma once

#include <string>
#include <string_view>

namespace text {

char32_t ToUpperCodePoint(char32_t c);
char32_t ToLowerCodePoint(char32_t c);
// The letter that stands for every spelling of `c` in comparisons without regard to case: two
// code points fold alike exactly when their upper-case forms are equal.
char32_t FoldCodePoint(char32_t c);

// The text with every character folded, for comparing and sorting without regard to case. Bytes
// that are not valid UTF-8 are kept as they are, so a foreign name still compares by its bytes.
std::string FoldCase(std::string_view text);

}  // namespace text
