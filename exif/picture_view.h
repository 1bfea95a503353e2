// The bytes of a picture that the reader walks. First the file's first 4096 bytes, which hold
// the EXIF data of nearly every picture; when the walk needs more, once more: up to the end of
// the EXIF segment (at most the 65,535 bytes that a segment's length can claim), or, when the
// first bytes hold no EXIF marker, the EXIF segment found further on among the JPEG's segments.
// The bytes are only ever those that were read: a file cut short is seen as its own bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "exif/exif_byte_source.h"
#include "exif/exif_entry.h"

// What a walk of the bytes it was given lacked.
enum class ExifWalkLack {
  kNothing,      // its result is final
  kMarker,       // the bytes hold no EXIF marker
  kBytesBeyond,  // a read went past the end of the bytes
};

// What a walk that ended with `status` (and a read past the end when `ranPastEnd`) lacked.
inline ExifWalkLack LackOf(ExifParseStatus status, bool ranPastEnd) {
  if (status == kExifNoMarker) return ExifWalkLack::kMarker;
  return ranPastEnd ? ExifWalkLack::kBytesBeyond : ExifWalkLack::kNothing;
}

constexpr std::size_t kExifFirstRead = 4096;

class ExifPictureView {
 public:
  // Runs `walk` (string_view bytes → ExifWalkLack) on the first bytes of `source`, and once
  // more on the wider view when it lacked something that more of the file could give; the last
  // run's result is the walk's. False, without a walk, when the source is empty or cannot be read.
  // The bytes are kept from one picture to the next, so that a folder of pictures reuses them.
  template <class Walk>
  bool Run(const ExifByteSource& source, Walk&& walk) {
    if (!ReadFirst(source)) return false;
    const ExifWalkLack lack = walk(std::string_view(bytes_));
    if (lack != ExifWalkLack::kNothing && Widen(source, lack)) walk(std::string_view(bytes_));
    return true;
  }

 private:
  bool ReadFirst(const ExifByteSource& source);
  // Reads the wider view for what the first walk lacked; false when there is none to read.
  bool Widen(const ExifByteSource& source, ExifWalkLack lack);
  bool ReadToSegmentEnd(const ExifByteSource& source);
  bool ReadSegmentFurtherOn(const ExifByteSource& source);

  std::string bytes_;
  std::string more_;  // the bytes read on, and the segment headers read on the way
};
