// libFuzzer target of the ID3v1 reader: any bytes as the end of an MP3 file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/mp3tag/id3v1.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const win::Id3v1Tag tag = win::ParseId3v1(bytes);
  // A field of 30 bytes never decodes to more than 3 bytes a byte.
  if (tag.title.size() > 90 || tag.artist.size() > 90 || tag.album.size() > 90) std::abort();
  if (tag.present != (size >= 128 && bytes.substr(size - 128, 3) == "TAG")) std::abort();
  return 0;
}
