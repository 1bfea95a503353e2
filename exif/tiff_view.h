// Bounds-checked reads of the TIFF structure in the reader's buffer. Every read names an absolute
// position and a size and fails, instead of reading, when those bytes do not all lie inside the
// buffer; the check is made by subtraction so that no offset from the file can wrap it. The view
// remembers whether a read asked for bytes past the buffer's end, so that the reader knows when
// more of the file could change what the walk found.
#pragma once

#include <cstdint>
#include <string_view>

class TiffView {
 public:
  TiffView(std::string_view buffer, bool intel) : buffer_(buffer), intel_(intel) {}

  std::size_t size() const { return buffer_.size(); }
  bool intel() const { return intel_; }
  // True when `count` bytes at `position` lie inside the buffer.
  bool Contains(uint64_t position, uint64_t count) const {
    const uint64_t size = buffer_.size();
    return position <= size && size - position >= count;
  }
  // The bytes at `position`, cut at the end of the buffer (empty when it lies beyond).
  std::string_view ClippedBytes(uint64_t position, uint64_t count) const;
  // True once a read failed, or was cut, because its bytes went past the end of the buffer.
  bool RanPastEnd() const { return ranPastEnd_; }

  // Unsigned integer of `size` bytes (1 to 8) in the file's byte order. Inline: every field of
  // every entry is read through it.
  bool Unsigned(uint64_t position, int size, uint64_t& value) const {
    if (size < 1 || size > 8) return false;
    if (!Contains(position, static_cast<uint64_t>(size))) {
      ranPastEnd_ = true;
      return false;
    }
    const auto* bytes =
        reinterpret_cast<const unsigned char*>(buffer_.data()) + static_cast<std::size_t>(position);
    value = 0;
    for (int i = 0; i < size; ++i) value = (value << 8) | bytes[intel_ ? size - 1 - i : i];
    return true;
  }
  // The same read as a two's complement integer of that size.
  bool Signed(uint64_t position, int size, int64_t& value) const;

 private:
  std::string_view buffer_;
  bool intel_;
  // A record of what the reads met, not part of what the view shows: kept by const reads.
  mutable bool ranPastEnd_ = false;
};

// A position that walks forward through the view, failing at the end of the buffer.
class TiffCursor {
 public:
  TiffCursor(const TiffView& view, uint64_t position) : view_(view), position_(position) {}
  uint64_t position() const { return position_; }
  bool Read(int size, uint64_t& value) {
    if (!view_.Unsigned(position_, size, value)) return false;
    position_ += static_cast<uint64_t>(size);
    return true;
  }

 private:
  const TiffView& view_;
  uint64_t position_;
};
