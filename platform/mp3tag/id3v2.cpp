#include "platform/mp3tag/id3v2.h"

#include <taglib/id3v2synchdata.h>
#include <taglib/tbytevector.h>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "platform/mp3tag/id3v2_text.h"
#include "platform/text/utf8.h"

namespace win {

namespace {

constexpr std::size_t kHeaderSize = 10;

enum Field { kTitle, kArtist, kAlbum, kTrack, kFieldCount };

// Frame names of each field: version 2.2 first, then 2.3 and 2.4.
constexpr std::array<std::array<const char*, 2>, kFieldCount> kFrameNames = {{
    {"TT2", "TIT2"},
    {"TP1", "TPE1"},
    {"TAL", "TALB"},
    {"TRK", "TRCK"},
}};

uint32_t SyncSafe(std::string_view b) {
  return (uint32_t(uint8_t(b[0])) << 21) | (uint32_t(uint8_t(b[1])) << 14) |
         (uint32_t(uint8_t(b[2])) << 7) | uint32_t(uint8_t(b[3]));
}

uint32_t BigEndian(std::string_view b) {
  uint32_t value = 0;
  for (char c : b) value = (value << 8) | uint8_t(c);
  return value;
}

bool IsHeaderAt(std::string_view bytes, std::size_t at) {
  if (bytes.size() < kHeaderSize || at > bytes.size() - kHeaderSize) return false;
  const std::string_view h = bytes.substr(at, kHeaderSize);
  if (h.substr(0, 3) != "ID3") return false;
  const uint8_t major = uint8_t(h[3]);
  if (major < 2 || major > 4 || uint8_t(h[4]) == 0xFF) return false;
  for (std::size_t i = 6; i < kHeaderSize; ++i) {
    if (uint8_t(h[i]) >= 0x80) return false;
  }
  return true;
}

// The tag's first byte, at the start of the file or behind leading junk within the search
// window, with its header in `header`; npos when there is none.
std::size_t FindTag(const Id3v2Source& source, std::string& header) {
  if (!source.read(0, kHeaderSize, header)) return std::string::npos;
  if (IsHeaderAt(header, 0)) return 0;
  std::string window;
  const auto size = static_cast<std::size_t>(std::min<uint64_t>(source.size, kId3v2SearchWindow));
  if (!source.read(0, size, window)) return std::string::npos;
  for (std::size_t at = window.find("ID3"); at != std::string::npos;
       at = window.find("ID3", at + 1)) {
    if (!IsHeaderAt(window, at)) continue;
    header = window.substr(at, kHeaderSize);
    return at;
  }
  return std::string::npos;
}

// The bytes of version 2.3's unsynchronised tag as they were before: every 0xFF 0x00 loses the
// 0x00.
std::string Resynchronise(std::string_view body) {
  std::string out;
  out.reserve(body.size());
  for (std::size_t i = 0; i < body.size(); ++i) {
    out.push_back(body[i]);
    if (uint8_t(body[i]) == 0xFF && i + 1 < body.size() && body[i + 1] == '\0') ++i;
  }
  return out;
}

bool IsFrameName(std::string_view name) {
  for (char c : name) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return !name.empty();
}

struct FrameLayout {
  std::size_t nameSize;
  std::size_t headerSize;
};

FrameLayout LayoutOf(uint8_t major) {
  return major == 2 ? FrameLayout{3, 6} : FrameLayout{4, 10};
}

// The size of the frame at `at`. Version 2.4 stores it sync-safe, but some taggers wrote plain
// numbers; the plain reading is taken only when the sync-safe one lands on no frame and the plain
// one does.
uint32_t FrameSize(std::string_view body, std::size_t at, uint8_t major) {
  if (major == 2) return BigEndian(body.substr(at + 3, 3));
  const std::string_view raw = body.substr(at + 4, 4);
  if (major == 3) return BigEndian(raw);
  const uint32_t safe = SyncSafe(raw);
  const uint32_t plain = BigEndian(raw);
  if (safe == plain) return safe;
  const auto landsOnFrame = [&](uint64_t size) {
    const uint64_t next = at + 10 + size;
    return next == body.size() || (next + 4 <= body.size() && IsFrameName(body.substr(next, 4))) ||
           (next < body.size() && body[next] == '\0');
  };
  return !landsOnFrame(safe) && landsOnFrame(plain) ? plain : safe;
}

bool IsCompressed(std::string_view body, std::size_t at, uint8_t major) {
  if (major == 2) return false;
  const uint8_t format = uint8_t(body[at + 9]);
  return major == 3 ? (format & 0x80) != 0 : (format & 0x08) != 0;
}

// A frame size as TagLib's reader takes it: sync-safe, unless a byte has its high bit set, which
// only a plain number (written by a tagger that got version 2.4 wrong) can have.
uint32_t SyncSafeOrPlain(std::string_view b) {
  for (char c : b) {
    if ((uint8_t(c) & 0x80) != 0) return BigEndian(b);
  }
  return SyncSafe(b);
}

// The text of one of the four frames (header and body), decoded by TagLib as its frame reader
// would: an encrypted frame, or one whose size leaves no text, holds none; in version 2.4 a
// frame's own unsynchronisation (or the tag's) is undone and a data length indicator skipped.
std::string FrameText(std::string_view frame, uint8_t major, bool tagUnsync) {
  const FrameLayout layout = LayoutOf(major);
  const uint8_t format = major == 2 ? 0 : uint8_t(frame[9]);
  const bool encrypted = major == 3 ? (format & 0x40) != 0 : major == 4 && (format & 0x04) != 0;
  const bool lengthIndicator = major == 4 && (format & 0x01) != 0;
  const uint32_t size = major == 2   ? BigEndian(frame.substr(3, 3))
                        : major == 3 ? BigEndian(frame.substr(4, 4))
                                     : SyncSafeOrPlain(frame.substr(4, 4));
  if (size <= (lengthIndicator ? 4u : 0u) || size > frame.size() || encrypted) return {};
  std::string_view body = frame.substr(layout.headerSize, size);
  std::optional<TagLib::ByteVector> decoded;
  if (major == 4 && (tagUnsync || (format & 0x02) != 0)) {
    decoded = TagLib::ID3v2::SynchData::decode(
        TagLib::ByteVector(body.data(), static_cast<unsigned int>(body.size())));
    body = std::string_view(decoded->data(), decoded->size());
  }
  if (lengthIndicator) {
    const std::size_t length = body.size() >= 4 ? SyncSafeOrPlain(body.substr(0, 4)) : 0;
    body = body.substr(std::min<std::size_t>(4, body.size()), length);
  }
  const std::string text = Id3v2FrameText(body);
  std::string_view utf8(text);
  utf8 = utf8.substr(0, utf8.find('\0'));
  const std::size_t last = utf8.find_last_not_of(' ');
  utf8 = utf8.substr(0, last == std::string_view::npos ? 0 : last + 1);
  // No more bytes than an ID3v1 field has characters cannot be too many characters.
  if (utf8.size() > kId3v1FieldChars) utf8 = text::LeftChars(utf8, kId3v1FieldChars);
  return std::string(utf8);
}

// The leading number of a track text ("7/12" is 7); 0 when there is none or it is beyond what
// an ID3v1 tag holds.
uint8_t TrackNumber(std::string_view text) {
  unsigned value = 0;
  std::size_t digits = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + unsigned(c - '0');
    if (value > 255) return 0;
    ++digits;
  }
  return digits == 0 ? 0 : static_cast<uint8_t>(value);
}

// Walks the frames with a bound check on every step and hands the four wanted ones to TagLib.
// Fails (the tag counts as absent) on a compressed frame: its unpacked size is bounded by
// nothing, so a small tag could ask for gigabytes.
bool ReadFrames(std::string_view tag, Id3v2Fields& fields) {
  const uint8_t major = uint8_t(tag[3]);
  const uint8_t flags = uint8_t(tag[5]);
  if (major == 2 && (flags & 0x40) != 0) return false;  // a wholly compressed 2.2 tag
  // The footer, when the tag has one, is not part of the frames.
  const std::size_t tagSize = SyncSafe(tag.substr(6, 4));
  std::string_view frames = tag.substr(kHeaderSize, tagSize);
  // Only a version 2.3 tag's unsynchronisation is undone here; 2.4 undoes it frame by frame.
  std::string resynchronised;
  if (major <= 3 && (flags & 0x80) != 0) frames = resynchronised = Resynchronise(frames);
  std::size_t at = 0;
  if (major >= 3 && (flags & 0x40) != 0) {
    if (frames.size() < 4) return false;
    const uint64_t extended =
        major == 3 ? uint64_t{4} + BigEndian(frames.substr(0, 4)) : SyncSafe(frames.substr(0, 4));
    if (extended > frames.size()) return false;
    at = static_cast<std::size_t>(extended);
  }
  const FrameLayout layout = LayoutOf(major);
  const bool tagUnsync = (flags & 0x80) != 0;
  std::array<std::string, kFieldCount> texts;
  std::array<bool, kFieldCount> seen{};
  while (frames.size() - at >= layout.headerSize) {
    const std::string_view name = frames.substr(at, layout.nameSize);
    if (!IsFrameName(name)) break;  // padding, or the end of what parses
    const uint32_t size = FrameSize(frames, at, major);
    if (size > frames.size() - at - layout.headerSize) break;
    if (IsCompressed(frames, at, major)) return false;
    for (int f = 0; f < kFieldCount; ++f) {
      if (seen[f] || name != kFrameNames[f][major == 2 ? 0 : 1]) continue;
      seen[f] = true;
      texts[f] = FrameText(frames.substr(at, layout.headerSize + size), major, tagUnsync);
    }
    at += layout.headerSize + size;
  }
  fields.title = std::move(texts[kTitle]);
  fields.artist = std::move(texts[kArtist]);
  fields.album = std::move(texts[kAlbum]);
  fields.track = TrackNumber(texts[kTrack]);
  fields.present =
      !fields.title.empty() || !fields.artist.empty() || !fields.album.empty() || fields.track != 0;
  return true;
}

}  // namespace

Id3v2Fields ReadId3v2(const Id3v2Source& source) {
  Id3v2Fields fields;
  std::string tag;
  const std::size_t at = FindTag(source, tag);
  if (at == std::string::npos) return fields;
  const bool footer = uint8_t(tag[3]) == 4 && (uint8_t(tag[5]) & 0x10) != 0;
  const uint64_t whole = kHeaderSize + uint64_t{SyncSafe(std::string_view(tag).substr(6, 4))} +
                         (footer ? kHeaderSize : 0);
  if (whole > source.size - at) return fields;  // a size beyond the file: damaged
  const std::size_t take = static_cast<std::size_t>(std::min<uint64_t>(whole, kId3v2ReadLimit));
  if (!source.read(at, take, tag) || tag.size() < take) return fields;
  if (!ReadFrames(tag, fields)) return Id3v2Fields();
  return fields;
}

Id3v2Fields ParseId3v2(std::string_view file) {
  Id3v2Source source;
  source.size = file.size();
  source.read = [file](uint64_t offset, std::size_t count, std::string& bytes) {
    if (offset > file.size()) return false;
    bytes.assign(file.substr(static_cast<std::size_t>(offset), count));
    return true;
  };
  return ReadId3v2(source);
}

}  // namespace win
