// Where the reader takes a picture's bytes from: a file, or bytes in memory for the tests and the
// fuzz target, so that both go through the same reads.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

class ExifByteSource {
 public:
  virtual ~ExifByteSource() = default;
  // The size in bytes of what the source holds.
  virtual uint64_t Size() const = 0;
  // `count` bytes from `offset` into `bytes`, fewer at the end; false when the read fails.
  virtual bool ReadAt(uint64_t offset, std::size_t count, std::string& bytes) const = 0;
};

class MemoryByteSource : public ExifByteSource {
 public:
  explicit MemoryByteSource(std::string_view bytes) : bytes_(bytes) {}
  uint64_t Size() const override { return bytes_.size(); }
  bool ReadAt(uint64_t offset, std::size_t count, std::string& bytes) const override {
    if (offset >= bytes_.size()) {
      bytes.clear();
      return true;
    }
    const std::size_t at = static_cast<std::size_t>(offset);
    bytes.assign(bytes_.substr(at, std::min(count, bytes_.size() - at)));
    return true;
  }

 private:
  std::string_view bytes_;
};
