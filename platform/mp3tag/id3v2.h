// The ID3v2 tag of an MP3 file (versions 2.2, 2.3 and 2.4), read for the tag control's fallback
// when a file has no ID3v1 tag. Only the four fields the song names use are read, and each is
// kept within what an ID3v1 field can hold, so a name never grows beyond the ID3v1 rules.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace win {

// At most this much of a tag is read; frames beyond it are not seen.
constexpr std::size_t kId3v2ReadLimit = std::size_t{1} << 20;
// A tag that does not start the file is looked for this far into it, behind leading junk.
constexpr std::size_t kId3v2SearchWindow = 64 * 1024;
// The characters of an ID3v1 field.
constexpr std::size_t kId3v1FieldChars = 30;

struct Id3v2Fields {
  bool present = false;  // the tag holds at least one of the four fields
  std::string title;
  std::string artist;
  std::string album;
  uint8_t track = 0;  // 0 when the tag holds none, or one an ID3v1 tag could not hold
};

// Where the reader takes its bytes: the file's size and a read of `count` bytes at `offset`
// (fewer at the end of the file; false on a read error).
struct Id3v2Source {
  uint64_t size = 0;
  std::function<bool(uint64_t offset, std::size_t count, std::string& bytes)> read;
};

// The tag's fields, decoded to UTF-8 and cut to 30 characters. A file without a tag, or with a
// damaged or hostile one (a size beyond the file, a compressed frame whose unpacked size nobody
// bounds, frames that do not parse), gives `present` false. Never reads outside the source and
// never holds more than kId3v2ReadLimit bytes of the tag.
Id3v2Fields ReadId3v2(const Id3v2Source& source);
// The same for a whole file held in memory.
Id3v2Fields ParseId3v2(std::string_view file);

}  // namespace win
