// Where a JPEG holds its EXIF segment: the APP1 segment whose data begins with the EXIF marker.
// Only segment headers are read, never a segment's data on the way nor the image data after the
// start of scan.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "exif/exif_byte_source.h"

// How far into the file the EXIF segment is looked for: no segment starting at or after this
// offset is read, and no more than kExifSegmentsLooked segments are passed on the way.
constexpr uint64_t kExifSearchLimit = 256 * 1024;
constexpr int kExifSegmentsLooked = 512;

// A part of the file: [start, end).
struct FileSpan {
  uint64_t start = 0;
  uint64_t end = 0;
};

// The end of the APP1 segment whose data starts at `marker`, the offset of the EXIF marker in
// `head` (the file's first bytes); 0 when no APP1 segment header stands just before the marker.
// The end is that which the segment's length claims, which may lie beyond the end of the file.
uint64_t App1SegmentEnd(std::string_view head, std::size_t marker);

// The first APP1 segment whose data begins with the EXIF marker, walking the segments from the
// start of the JPEG: its span, cut at the end of the file. `head` holds the file's first bytes;
// a segment header beyond them is read from `source` into `scratch`. Nothing when the file is
// not a JPEG or the walk meets the start of scan, the end of the picture, a byte out of place,
// the end of the file or the search limits.
std::optional<FileSpan> FindExifSegment(std::string_view head, const ExifByteSource& source,
                                        std::string& scratch);
