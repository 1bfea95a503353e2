// libFuzzer target of the EXIF parser core: any bytes, as they come and as the reader sees a
// file (cut or padded with blanks to 4096 bytes), with a display override that echoes its key so
// that the override path runs on hostile texts too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "exif/exif_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  const ExifParseResult raw = ParseExifBytes(bytes, {});
  if (raw.entries.size() > kExifMaxEntries) std::abort();
  bytes.resize(4096, ' ');
  const ExifOverrideLookup echo = [](const std::string& section, const std::string& key) {
    return key == "Format" ? std::string() : section.substr(0, 8) + "@X";
  };
  const ExifParseResult padded = ParseExifBytes(bytes, echo);
  if (padded.entries.size() > kExifMaxEntries) std::abort();
  return 0;
}
