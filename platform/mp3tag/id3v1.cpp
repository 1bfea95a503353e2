#include "platform/mp3tag/id3v1.h"

#include "platform/text/codepage.h"

namespace win {

std::string Id3v1Text(std::string_view field) {
  field = field.substr(0, field.find('\0'));
  const std::size_t last = field.find_last_not_of(' ');
  field = last == std::string_view::npos ? std::string_view() : field.substr(0, last + 1);
  // Taggers on the classic platform wrote Windows-1252, newer ones UTF-8; one field is one or the
  // other.
  return text::Utf8OrWindows1252(field);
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
