// Builds small EXIF byte strings for the parser's tests: the "Exif" marker, a TIFF header in
// either byte order and directories whose fields the test writes as it likes, including offsets
// and counts that a real picture would never hold.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

namespace exif_test {

class TiffBuilder {
 public:
  explicit TiffBuilder(bool intel) : intel_(intel) {}

  // "Exif\0\0" and the header, with IFD0 at `ifd0Offset`.
  TiffBuilder& Header(uint32_t ifd0Offset = 8) {
    bytes_ = std::string("Exif\0\0", 6);
    bytes_ += intel_ ? "II" : "MM";
    Put(42, 2);
    Put(ifd0Offset, 4);
    return *this;
  }
  TiffBuilder& Count(uint32_t entries) { return Put(entries, 2); }
  TiffBuilder& Entry(uint32_t tag, uint32_t type, uint32_t count, uint32_t value) {
    Put(tag, 2);
    Put(type, 2);
    Put(count, 4);
    return Put(value, 4);
  }
  // An entry whose 4-byte field holds these bytes as they are (short values, texts).
  TiffBuilder& EntryBytes(uint32_t tag, uint32_t type, uint32_t count, const std::string& field) {
    Put(tag, 2);
    Put(type, 2);
    Put(count, 4);
    bytes_ += field.substr(0, 4);
    bytes_.append(4 - std::min<std::size_t>(4, field.size()), '\0');
    return *this;
  }
  TiffBuilder& Put(uint64_t value, int size) {
    for (int i = 0; i < size; ++i) {
      const int shift = 8 * (intel_ ? i : size - 1 - i);
      bytes_ += static_cast<char>((value >> shift) & 0xFF);
    }
    return *this;
  }
  TiffBuilder& Raw(const std::string& bytes) {
    bytes_ += bytes;
    return *this;
  }
  // Offset from the TIFF header of the next byte to be written.
  uint32_t Here() const { return static_cast<uint32_t>(bytes_.size() - 6); }
  const std::string& Bytes() const { return bytes_; }

 private:
  bool intel_;
  std::string bytes_;
};

}  // namespace exif_test
