// The least a date reader must do, the raw reference of the benchmarks that put picture dates in
// names: find the Exif marker, then the DateTimeOriginal entry (tag 0x9003 in either byte order)
// anywhere after it, and take the 19 characters its offset points at. Empty when there is none.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

inline std::string RawDateTimeOriginal(const char* buffer, std::size_t size) {
  const void* marker = memmem(buffer, size, "Exif\0", 5);
  if (marker == nullptr) return {};
  const std::size_t header =
      static_cast<std::size_t>(static_cast<const char*>(marker) - buffer) + 6;
  if (header >= size) return {};
  const bool intel = buffer[header] == 'I';
  const char tag[2] = {intel ? '\x03' : '\x90', intel ? '\x90' : '\x03'};
  for (std::size_t p = header + 8; p + 12 <= size; p += 2) {
    if (buffer[p] != tag[0] || buffer[p + 1] != tag[1]) continue;
    const auto* b = reinterpret_cast<const unsigned char*>(buffer + p + 8);
    const std::size_t offset = intel ? (b[0] | b[1] << 8 | b[2] << 16 | std::size_t{b[3]} << 24)
                                     : (std::size_t{b[0]} << 24 | b[1] << 16 | b[2] << 8 | b[3]);
    if (header + offset + 19 > size) return {};
    return std::string(buffer + header + offset, 19);
  }
  return {};
}
