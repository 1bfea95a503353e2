#include "exif/picture_view.h"

#include <algorithm>
#include <optional>

#include "exif/exif_layout.h"
#include "exif/jpeg_segments.h"

bool ExifPictureView::ReadFirst(const ExifByteSource& source) {
  const uint64_t size = source.Size();
  // No more than the file holds is asked for, so that a small file costs one read, not two.
  const std::size_t first = static_cast<std::size_t>(std::min<uint64_t>(size, kExifFirstRead));
  return first > 0 && source.ReadAt(0, first, bytes_) && !bytes_.empty();
}

bool ExifPictureView::Widen(const ExifByteSource& source, ExifWalkLack lack) {
  // Bytes that are the whole file cannot be widened.
  if (bytes_.size() < kExifFirstRead) return false;
  return lack == ExifWalkLack::kMarker ? ReadSegmentFurtherOn(source) : ReadToSegmentEnd(source);
}

// The walk found the marker and ran past the first bytes: the rest of the segment that holds the
// marker, when it is an APP1 segment. A marker that no segment header precedes (EXIF data in some
// other file) has no segment end to read to.
bool ExifPictureView::ReadToSegmentEnd(const ExifByteSource& source) {
  const std::size_t marker = bytes_.find(kExifMarker);
  if (marker == std::string::npos) return false;
  const uint64_t end = std::min(App1SegmentEnd(bytes_, marker), source.Size());
  if (end <= bytes_.size()) return false;
  const std::size_t missing = static_cast<std::size_t>(end - bytes_.size());
  if (!source.ReadAt(bytes_.size(), missing, more_) || more_.empty()) return false;
  bytes_ += more_;
  return true;
}

// No marker in the first bytes: the EXIF segment behind the other segments (a JFIF header, an
// XMP packet, a colour profile), read whole as the bytes to walk.
bool ExifPictureView::ReadSegmentFurtherOn(const ExifByteSource& source) {
  const std::optional<FileSpan> segment = FindExifSegment(bytes_, source, more_);
  if (!segment) return false;
  const std::size_t length = static_cast<std::size_t>(segment->end - segment->start);
  if (!source.ReadAt(segment->start, length, more_) || more_.empty()) return false;
  bytes_.swap(more_);
  return true;
}
