#include "exif/tiff_view.h"

bool TiffView::Contains(uint64_t position, uint64_t count) const {
  const uint64_t size = buffer_.size();
  return position <= size && size - position >= count;
}

std::string_view TiffView::ClippedBytes(uint64_t position, uint64_t count) const {
  const uint64_t size = buffer_.size();
  if (position >= size) return {};
  const uint64_t available = size - position;
  return buffer_.substr(static_cast<std::size_t>(position),
                        static_cast<std::size_t>(count < available ? count : available));
}

bool TiffView::Unsigned(uint64_t position, int size, uint64_t& value) const {
  if (size < 1 || size > 8 || !Contains(position, static_cast<uint64_t>(size))) return false;
  value = 0;
  for (int i = 0; i < size; ++i) {
    const int index = intel_ ? size - 1 - i : i;
    const auto byte = static_cast<unsigned char>(
        buffer_[static_cast<std::size_t>(position) + static_cast<std::size_t>(index)]);
    value = (value << 8) | byte;
  }
  return true;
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
