// libFuzzer target of the EXIF parser core: any bytes, as they come, as the reader's view of a
// file holding them (its first 4096 bytes, then the rest of the EXIF segment or the EXIF segment
// further on when the walk needs it), and padded with blanks to 4096 bytes, with a display
// override that echoes its key so that the override path runs on hostile texts too. On each, the
// date-only walk must give what the full listing gives its first DateTimeOriginal entry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "exif/date_time_original.h"
#include "exif/exif_layout.h"
#include "exif/exif_parser.h"
#include "exif/picture_view.h"

namespace {

bool SameDate(const ExifDate& date, const ExifParseResult& parsed) {
  if (date.status != parsed.status) return false;
  if (parsed.status != kExifParsed) return true;
  for (const ExifEntry& entry : parsed.entries) {
    if (entry.TagNumber != kDateTimeOriginalTag) continue;
    return date.found && date.text == entry.StringData;
  }
  return !date.found;
}

void CheckDate(const std::string& bytes, const ExifOverrideLookup& overrides,
               const ExifParseResult& parsed) {
  if (!SameDate(FindDateTimeOriginal(bytes, overrides), parsed)) std::abort();
}

// Both walks through the view of a file that holds `bytes`: the listing's last walk and the date
// walk's last walk must agree, whichever of them read on.
void CheckView(const std::string& bytes) {
  static ExifPictureView view;
  static ExifParseResult parsed;
  const MemoryByteSource file(bytes);
  std::size_t widest = 0;
  view.Run(file, [&](std::string_view seen) {
    if (seen.size() > widest) widest = seen.size();
    ParseExifBytes(seen, {}, parsed);
    if (parsed.entries.size() > kExifMaxEntries) std::abort();
    return LackOf(parsed.status, parsed.ranPastEnd);
  });
  if (widest > kExifFirstRead + 65537) std::abort();
  ExifDate date;
  view.Run(file, [&](std::string_view seen) {
    date = FindDateTimeOriginal(seen, {});
    return LackOf(date.status, date.ranPastEnd);
  });
  if (!bytes.empty() && !SameDate(date, parsed)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  const ExifParseResult raw = ParseExifBytes(bytes, {});
  if (raw.entries.size() > kExifMaxEntries) std::abort();
  CheckDate(bytes, {}, raw);
  CheckView(bytes);
  bytes.resize(4096, ' ');
  const ExifOverrideLookup echo = [](const std::string& section, const std::string& key) {
    return key == "Format" ? std::string() : section.substr(0, 8) + "@X";
  };
  const ExifParseResult padded = ParseExifBytes(bytes, echo);
  if (padded.entries.size() > kExifMaxEntries) std::abort();
  CheckDate(bytes, echo, padded);
  return 0;
}
