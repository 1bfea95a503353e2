// One directory entry as the reader keeps it, and the reader's parse status.
#pragma once

#include <cstdint>
#include <string>

struct ExifEntry {
  int32_t TagNumber = 0;
  std::string TagName;
  int32_t DataType = 0;
  int32_t ComponentCount = 0;
  // The 4-byte value field read whole, or numerator / denominator for the tags whose single
  // rational value the reader interprets.
  double Value = 0;
  std::string StringData;
};

enum ExifParseStatus : uint8_t {
  kExifParsed = 0,
  kExifNoMarker = 1,
  kExifUnreadable = 2,
};
