#include "exif/tiff_view.h"

std::string_view TiffView::ClippedBytes(uint64_t position, uint64_t count) const {
  const uint64_t size = buffer_.size();
  if (!Contains(position, count)) ranPastEnd_ = true;
  if (position >= size) return {};
  const uint64_t available = size - position;
  return buffer_.substr(static_cast<std::size_t>(position),
                        static_cast<std::size_t>(count < available ? count : available));
}

bool TiffView::Signed(uint64_t position, int size, int64_t& value) const {
  uint64_t raw = 0;
  if (!Unsigned(position, size, raw)) return false;
  if (size < 8 && (raw >> (8 * size - 1)) != 0) {
    raw |= ~uint64_t{0} << (8 * size);
  }
  value = static_cast<int64_t>(raw);
  return true;
}
