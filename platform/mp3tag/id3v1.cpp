#include "platform/mp3tag/id3v1.h"

namespace win {

namespace {

bool IsValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t follow = 0;
    uint32_t code = 0;
    if (c < 0x80) {
      ++i;
      continue;
    }
    if (c >= 0xC2 && c <= 0xDF) {
      follow = 1;
      code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      follow = 2;
      code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      follow = 3;
      code = c & 0x07;
    } else {
      return false;
    }
    if (s.size() - i - 1 < follow) return false;
    for (std::size_t k = 1; k <= follow; ++k) {
      const auto f = static_cast<unsigned char>(s[i + k]);
      if ((f & 0xC0) != 0x80) return false;
      code = (code << 6) | (f & 0x3F);
    }
    static constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (code < kLeast[follow] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += follow + 1;
  }
  return true;
}

// The characters that taggers on the classic platform write for the bytes 0x80 to 0x9F; the five
// bytes Windows-1252 leaves unassigned keep their Latin-1 code.
constexpr uint16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

std::string Id3v1Text(std::string_view field) {
  field = field.substr(0, field.find('\0'));
  const std::size_t last = field.find_last_not_of(' ');
  field = last == std::string_view::npos ? std::string_view() : field.substr(0, last + 1);
  if (IsValidUtf8(field)) return std::string(field);
  std::string text;
  text.reserve(field.size() * 2);
  for (char ch : field) {
    const auto c = static_cast<unsigned char>(ch);
    AppendUtf8(text, (c >= 0x80 && c <= 0x9F) ? kHighControls[c - 0x80] : c);
  }
  return text;
}

Id3v1Tag ParseId3v1(std::string_view fileEnd) {
  Id3v1Tag tag;
  if (fileEnd.size() < kId3v1Size) return tag;
  const std::string_view t = fileEnd.substr(fileEnd.size() - kId3v1Size);
  if (t.substr(0, 3) != "TAG") return tag;
  tag.present = true;
  tag.title = Id3v1Text(t.substr(3, 30));
  tag.artist = Id3v1Text(t.substr(33, 30));
  tag.album = Id3v1Text(t.substr(63, 30));
  tag.year = Id3v1Text(t.substr(93, 4));
  std::string_view comment = t.substr(97, 30);
  if (comment[28] == '\0' && comment[29] != '\0') {
    tag.track = static_cast<uint8_t>(comment[29]);
    comment = comment.substr(0, 28);
  }
  tag.comment = Id3v1Text(comment);
  return tag;
}

}  // namespace win
