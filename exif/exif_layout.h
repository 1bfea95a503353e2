// Where the EXIF structure lies in the reader's bytes and how one directory entry's fields are
// read: shared by the full walk and the date-only walk, so that both find the same header and
// stop at the same places.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "exif/exif_entry.h"
#include "exif/tiff_view.h"

constexpr std::string_view kExifMarker("Exif\0", 5);
constexpr int32_t kExifOffsetTag = 34665;
constexpr int32_t kDateTimeOriginalTag = 36867;

struct TiffHeader {
  bool found = false;     // the marker is in the bytes
  uint64_t position = 0;  // 6 bytes after the marker's first byte
  bool intel = false;     // the header starts with "II"
};

inline TiffHeader FindTiffHeader(std::string_view buffer) {
  const std::size_t marker = buffer.find(kExifMarker);
  if (marker == std::string_view::npos) return {};
  const uint64_t position = uint64_t{marker} + 6;
  return {true, position, TiffView(buffer, true).ClippedBytes(position, 2) == "II"};
}

// The tag, type, count and value field of the entry at the cursor, field by field, so that a
// failing read leaves what was read before it (a tag read and the rest cut off by the buffer's
// end). A count above 32 bits signed fails after the type.
inline bool ReadEntryFields(TiffCursor& at, ExifEntry& entry) {
  uint64_t tag = 0, type = 0, count = 0, value = 0;
  if (!at.Read(2, tag)) return false;
  entry.TagNumber = static_cast<int32_t>(tag);
  if (!at.Read(2, type)) return false;
  entry.DataType = static_cast<int32_t>(type);
  if (!at.Read(4, count) || count > static_cast<uint64_t>(INT32_MAX)) return false;
  entry.ComponentCount = static_cast<int32_t>(count);
  if (!at.Read(4, value)) return false;
  entry.Value = static_cast<double>(value);
  return true;
}

// The EXIF sub-directory's offset as met in IFD0; only offsets inside 32 bits can be real.
inline std::optional<uint64_t> SubDirectoryOffset(std::optional<double> value) {
  if (!value || !(*value >= 0) || *value > 4294967295.0) return {};
  return static_cast<uint64_t>(*value);
}
