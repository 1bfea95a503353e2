#include "exif/jpeg_segments.h"

#include <algorithm>

#include "exif/exif_layout.h"

namespace {

constexpr unsigned char kMarkerStart = 0xFF;
constexpr unsigned char kApp1 = 0xE1;
constexpr unsigned char kStartOfScan = 0xDA;
constexpr unsigned char kEndOfImage = 0xD9;
// A segment header as far as the walk looks at it: the marker, the length and the marker of
// the EXIF data.
constexpr std::size_t kHeaderLooked = 4 + kExifMarker.size();

unsigned Byte(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]);
}

// Markers that stand alone, without a length: TEM and the restart markers.
bool StandsAlone(unsigned marker) {
  return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

}  // namespace

uint64_t App1SegmentEnd(std::string_view head, std::size_t marker) {
  if (marker < 4 || marker > head.size()) return 0;
  if (Byte(head, marker - 4) != kMarkerStart || Byte(head, marker - 3) != kApp1) return 0;
  const uint64_t length = Byte(head, marker - 2) << 8 | Byte(head, marker - 1);
  return uint64_t{marker} - 2 + length;
}

std::optional<FileSpan> FindExifSegment(std::string_view head, const ExifByteSource& source,
                                        std::string& scratch) {
  if (head.size() < 2 || Byte(head, 0) != kMarkerStart || Byte(head, 1) != 0xD8) return {};
  const uint64_t size = source.Size();
  uint64_t at = 2;
  for (int looked = 0; looked < kExifSegmentsLooked && at < kExifSearchLimit; ++looked) {
    std::string_view header;
    if (at + kHeaderLooked <= head.size()) {
      header = head.substr(static_cast<std::size_t>(at), kHeaderLooked);
    } else {
      if (!source.ReadAt(at, kHeaderLooked, scratch)) return {};
      header = scratch;
    }
    if (header.size() < 2 || Byte(header, 0) != kMarkerStart) return {};
    const unsigned marker = Byte(header, 1);
    if (marker == kMarkerStart) {  // a fill byte before the marker
      at += 1;
      continue;
    }
    if (marker == kStartOfScan || marker == kEndOfImage || marker == 0x00) return {};
    if (StandsAlone(marker)) {
      at += 2;
      continue;
    }
    if (header.size() < 4) return {};
    const uint64_t length = Byte(header, 2) << 8 | Byte(header, 3);
    if (length < 2) return {};
    if (marker == kApp1 && header.substr(4) == kExifMarker) {
      return FileSpan{at, std::min(at + 2 + length, size)};
    }
    at += 2 + length;
  }
  return {};
}
