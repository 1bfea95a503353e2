// The display text of one directory entry, by data type and tag.
#pragma once

#include <cstdint>
#include <string>

#include "exif/exif_entry.h"
#include "exif/tiff_view.h"

// Size in bytes of one component of each data type 0 to 12.
constexpr int kExifTypeSizes[13] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};

// The text of `entry`'s value before NUL removal and display overrides. `header` is the position
// of the TIFF header and `valueField` that of the entry's 4-byte value field. For the rationals
// the reader interprets, entry.Value becomes numerator / denominator. False when the entry fails
// (a read outside the buffer, a data type above 12, a ComponentsConfiguration byte above 6, a
// zero exposure time, an overflow): the walk of its directory ends there.
bool FormatEntryValue(const TiffView& view, uint64_t header, uint64_t valueField, ExifEntry& entry,
                      std::string& text);
// True exactly when FormatEntryValue would succeed on the same entry, without building its text
// (entry.Value changes as it would there): for the walks that need only where a directory ends.
bool EntryValueReadable(const TiffView& view, uint64_t header, uint64_t valueField,
                        ExifEntry& entry);
