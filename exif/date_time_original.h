// The date-only walk of the picture-date name part: the text that the full walk (ParseExifBytes)
// gives the first DateTimeOriginal entry, found without naming or writing out the other entries.
// It reads every entry's fields and checks every value as the full walk does, so that it stops
// where that walk stops (a value outside the buffer, a data type above 12 ...), and it takes the
// ExifOffset and the date through the same text and display overrides. The first DateTimeOriginal
// entry met ends it: no later entry can come before that one in the listing.
#pragma once

#include <string>
#include <string_view>

#include "exif/display_text.h"
#include "exif/exif_entry.h"

struct ExifDate {
  ExifParseStatus status = kExifNoMarker;
  bool found = false;  // an entry with tag 36867 was met
  // That entry's display text; "" when the walk stopped inside it (the entry as the full walk
  // leaves it: its tag read, its text never written).
  std::string text;
  // A read of the walk went past the end of the bytes: more of the file could change the result.
  bool ranPastEnd = false;
};

// On the bytes as the reader sees them (kExifParsed or kExifNoMarker); `overrides` may be empty.
ExifDate FindDateTimeOriginal(std::string_view buffer, const ExifOverrideLookup& overrides);
