// libFuzzer target of the EXIF parser core: any bytes, as they come and as the reader sees a
// file (cut or padded with blanks to 4096 bytes), with a display override that echoes its key so
// that the override path runs on hostile texts too. On each, the date-only walk must give what
// the full listing gives its first DateTimeOriginal entry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "exif/date_time_original.h"
#include "exif/exif_layout.h"
#include "exif/exif_parser.h"

namespace {

void CheckDate(const std::string& bytes, const ExifOverrideLookup& overrides,
               const ExifParseResult& parsed) {
  const ExifDate date = FindDateTimeOriginal(bytes, overrides);
  if (date.status != parsed.status) std::abort();
  if (parsed.status != kExifParsed) return;
  for (const ExifEntry& entry : parsed.entries) {
    if (entry.TagNumber != kDateTimeOriginalTag) continue;
    if (!date.found || date.text != entry.StringData) std::abort();
    return;
  }
  if (date.found) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  const ExifParseResult raw = ParseExifBytes(bytes, {});
  if (raw.entries.size() > kExifMaxEntries) std::abort();
  CheckDate(bytes, {}, raw);
  bytes.resize(4096, ' ');
  const ExifOverrideLookup echo = [](const std::string& section, const std::string& key) {
    return key == "Format" ? std::string() : section.substr(0, 8) + "@X";
  };
  const ExifParseResult padded = ParseExifBytes(bytes, echo);
  if (padded.entries.size() > kExifMaxEntries) std::abort();
  CheckDate(bytes, echo, padded);
  return 0;
}
