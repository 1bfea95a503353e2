#include "platform/mp3tag/id3v2_text.h"

#include <taglib/id3v2tag.h>
#include <taglib/tbytevector.h>
#include <taglib/tstring.h>

#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/text/utf8.h"

namespace win {

namespace {

using Type = TagLib::String::Type;

// What the body stands for, in TagLib's terms: the first byte names the encoding, then come one
// or more values, each ended by a zero (two in UTF-16) on a character's boundary; trailing zeros
// end nothing. `add` is given each value that is not empty, with the encoding it is read in: a
// later UTF-16 value without its own byte-order mark is read in the first one's order.
template <typename Add>
void ForEachValue(std::string_view body, Add add) {
  if (body.size() < 2) return;
  // A byte that names no encoding is read as TagLib reads it: big-endian UTF-16, but with values
  // ended by a single zero.
  const uint8_t named = uint8_t(body[0]);
  const Type encoding = named <= TagLib::String::UTF16LE ? Type(named) : TagLib::String::UTF16BE;
  const bool narrow = named == TagLib::String::Latin1 || named == TagLib::String::UTF8;
  const std::size_t align = narrow ? 1 : 2;
  std::size_t length = body.size() - 1;
  while (length > 0 && body[length] == '\0') --length;
  while (length % align != 0) ++length;
  const std::string_view values = body.substr(1, length);
  uint16_t firstMark = 0;
  // `index` counts the values, empty ones too: only the very first one's mark is the order.
  const auto value = [&](std::string_view bytes, std::size_t index) {
    if (bytes.empty()) return;
    Type type = encoding;
    // The last value can be one byte short of a character.
    const uint16_t mark = bytes.size() >= 2 ? uint16_t(uint8_t(bytes[0]) << 8 | uint8_t(bytes[1]))
                                            : uint8_t(bytes[0]);
    if (encoding == TagLib::String::UTF16 && index == 0) firstMark = mark;
    if (encoding == TagLib::String::UTF16 && index > 0 && mark != 0xFEFF && mark != 0xFFFE) {
      if (firstMark == 0xFEFF) type = TagLib::String::UTF16BE;
      if (firstMark == 0xFFFE) type = TagLib::String::UTF16LE;
    }
    add(bytes, type);
  };
  // Only the three UTF-16 encodings end a value with two zeros; any other byte (an encoding
  // that does not exist included) with one, looked for on a character's boundary.
  const bool wide = named == TagLib::String::UTF16 || named == TagLib::String::UTF16BE ||
                    named == TagLib::String::UTF16LE;
  const std::size_t end = wide ? 2 : 1;
  std::size_t from = 0;
  std::size_t index = 0;
  std::size_t at = 0;
  while (at + end <= values.size()) {
    if (values[at] != '\0' || (wide && values[at + 1] != '\0')) {
      at += align;
      continue;
    }
    value(values.substr(from, at - from), index++);
    from = at = at + end;
  }
  if (from < values.size()) value(values.substr(from), index);
}

bool IsContinuation(uint8_t b, uint8_t low = 0x80, uint8_t high = 0xBF) {
  return b >= low && b <= high;
}

// Well-formed UTF-8 of characters below U+FFFE, without a zero: text that any reading keeps as
// it is. Four-byte characters, which TagLib holds as surrogate pairs, are left to TagLib.
bool IsPlainUtf8(std::string_view text) {
  const auto at = [&text](std::size_t i) { return uint8_t(text[i]); };
  for (std::size_t i = 0; i < text.size();) {
    const uint8_t lead = at(i);
    if (lead >= 0x01 && lead < 0x80) {
      ++i;
      continue;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
      if (i + 1 >= text.size() || !IsContinuation(at(i + 1))) return false;
      i += 2;
      continue;
    }
    if (lead < 0xE0 || lead > 0xEF || i + 2 >= text.size()) return false;
    const uint8_t low = lead == 0xE0 ? 0xA0 : 0x80;
    const uint8_t high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    if (!IsContinuation(at(i + 1), low, high) || !IsContinuation(at(i + 2))) return false;
    if (lead == 0xEF && at(i + 1) == 0xBF && at(i + 2) >= 0xBE) return false;  // U+FFFE, U+FFFF
    i += 3;
  }
  return true;
}

// UTF-16 of characters below U+FFFE, without surrogates or a zero, in whole characters; a value
// read by its byte-order mark must start with one.
bool AppendPlainUtf16(std::string_view value, Type type, std::string& out) {
  if (value.size() % 2 != 0) return false;
  bool big = type == TagLib::String::UTF16BE;
  if (type == TagLib::String::UTF16) {
    if (value.size() < 2) return false;
    const uint16_t mark = uint16_t(uint8_t(value[0]) << 8 | uint8_t(value[1]));
    if (mark != 0xFEFF && mark != 0xFFFE) return false;
    big = mark == 0xFEFF;
    value.remove_prefix(2);
  }
  for (std::size_t i = 0; i < value.size(); i += 2) {
    const uint16_t first = uint8_t(value[i]);
    const uint16_t second = uint8_t(value[i + 1]);
    const uint16_t unit = big ? uint16_t(first << 8 | second) : uint16_t(second << 8 | first);
    if (unit == 0 || (unit >= 0xD800 && unit <= 0xDFFF) || unit >= 0xFFFE) return false;
    text::AppendUtf8(out, unit);
  }
  return true;
}

// One value converted here; false for a value whose reading is left to TagLib.
bool AppendPlain(std::string_view value, Type type, std::string& out) {
  switch (type) {
    case TagLib::String::Latin1:
      for (char c : value) {
        if (c == '\0') return false;
        text::AppendUtf8(out, uint8_t(c));
      }
      return true;
    case TagLib::String::UTF8:
      if (!IsPlainUtf8(value)) return false;
      out += value;
      return true;
    case TagLib::String::UTF16:
    case TagLib::String::UTF16BE:
    case TagLib::String::UTF16LE:
      return AppendPlainUtf16(value, type, out);
  }
  return false;
}

}  // namespace

std::string Id3v2FrameText(std::string_view body) {
  // An encoding byte that names none is left to TagLib whole.
  if (!body.empty() && uint8_t(body[0]) > TagLib::String::UTF16LE) {
    return Id3v2FrameTextByTagLib(body);
  }
  std::string joined;
  bool first = true;
  bool plain = true;
  ForEachValue(body, [&](std::string_view value, Type type) {
    if (!plain) return;
    if (!first) joined += ' ';
    first = false;
    plain = AppendPlain(value, type, joined);
  });
  return plain ? joined : Id3v2FrameTextByTagLib(body);
}

std::string Id3v2FrameTextByTagLib(std::string_view body) {
  // `scratch` holds each value's bytes on their way to TagLib, so that its buffer is made once.
  TagLib::ByteVector scratch;
  // TagLib's objects are made only for what is there: even an empty one costs allocations.
  std::optional<TagLib::String> joined;
  ForEachValue(body, [&](std::string_view value, Type type) {
    scratch.resize(static_cast<unsigned int>(value.size()));
    std::memcpy(scratch.data(), value.data(), value.size());
    const TagLib::String text = type == TagLib::String::Latin1
                                    ? TagLib::ID3v2::Tag::latin1StringHandler()->parse(scratch)
                                    : TagLib::String(scratch, type);
    if (!joined) {
      joined.emplace(text);  // shared, not copied: most frames hold one value
    } else {
      *joined += " ";
      *joined += text;
    }
  });
  if (!joined) return {};
  const TagLib::ByteVector bytes = joined->data(TagLib::String::UTF8);
  return std::string(bytes.data(), bytes.size());
}

}  // namespace win
