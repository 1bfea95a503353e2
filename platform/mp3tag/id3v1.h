// The ID3v1 tag of an MP3 file: the last 128 bytes, "TAG", then title 30, artist 30, album 30,
// year 4, comment 30 bytes; ID3v1.1 keeps a track number in the last comment byte when the one
// before it is NUL.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace win {

constexpr std::size_t kId3v1Size = 128;

struct Id3v1Tag {
  bool present = false;
  std::string title;
  std::string artist;
  std::string album;
  std::string year;
  std::string comment;
  uint8_t track = 0;  // 0 when the tag holds none
};

// The tag at the end of `fileEnd` (the file's last bytes, or the whole file). Each text is cut at
// its first NUL and loses its trailing blanks; bytes that are not valid UTF-8 are read as
// Latin-1 (with the Windows-1252 characters of 0x80 to 0x9F), so the texts are UTF-8.
Id3v1Tag ParseId3v1(std::string_view fileEnd);

// Tag bytes as UTF-8 text, as ParseId3v1 decodes each field.
std::string Id3v1Text(std::string_view field);

}  // namespace win
