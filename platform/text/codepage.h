// Outside bytes as UTF-8 text. Texts written on the classic platform are Windows-1252, ours are
// UTF-8; both read right when a byte that is not UTF-8 is taken as its Windows-1252 character.
// The results are always valid UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace text {

// The character of one Windows-1252 byte; the five bytes it leaves unassigned (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) keep their own value.
char32_t Windows1252CodePoint(unsigned char byte);

// One field of a file (an EXIF text, an ID3 tag text): kept as it is when the whole of it is
// valid UTF-8, otherwise every byte is taken as its Windows-1252 character, since one field was
// written in one encoding.
std::string Utf8OrWindows1252(std::string_view bytes);

// A text that may mix the two (a profile file edited by both programs): each well-formed UTF-8
// sequence is kept, each other byte is taken as its Windows-1252 character.
std::string Utf8WithWindows1252Bytes(std::string_view bytes);

}  // namespace text
