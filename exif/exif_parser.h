// The reader's parser core on bytes in memory: finds the EXIF marker, walks IFD0 and the EXIF
// sub-directory and gives every entry its name and display text. Used by clsEXIF on the bytes of a
// picture that it holds (see ExifPictureView) and by the fuzz target on any bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exif/display_text.h"
#include "exif/exif_entry.h"

struct ExifParseResult {
  ExifParseStatus status = kExifNoMarker;  // kExifParsed or kExifNoMarker
  bool intel = false;                      // meaningful when the marker was found
  // A read of the walk went past the end of the bytes: more of the file could change the result.
  bool ranPastEnd = false;
  std::vector<ExifEntry> entries;
};

// At most this many entries; a directory that would pass it ends the walk.
constexpr std::size_t kExifMaxEntries = 32767;

// `overrides` may be empty (no display overrides).
ExifParseResult ParseExifBytes(std::string_view buffer, const ExifOverrideLookup& overrides);
// The same parse into `result`, whose storage is reused from one picture to the next.
void ParseExifBytes(std::string_view buffer, const ExifOverrideLookup& overrides,
                    ExifParseResult& result);
