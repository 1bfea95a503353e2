#include "exif/exif_parser.h"

#include <algorithm>
#include <optional>

#include "exif/exif_layout.h"
#include "exif/format_entry_value.h"
#include "exif/tag_table.h"
#include "exif/tiff_view.h"
#include "exif/value_text.h"

namespace {

void Clear(ExifEntry& entry) {
  entry.TagNumber = 0;
  entry.TagName.clear();
  entry.DataType = 0;
  entry.ComponentCount = 0;
  entry.Value = 0;
  entry.StringData.clear();
}

struct Walker {
  const TiffView* view;
  uint64_t header;
  const ExifOverrideLookup& overrides;
  std::vector<ExifEntry>& entries;  // storage kept from the last parse; `used` are this one's
  std::size_t used = 0;
  std::vector<uint64_t> visited;

  bool ReadEntry(TiffCursor& at, ExifEntry& entry) {
    const uint64_t start = at.position();
    if (!ReadEntryFields(at, entry)) return false;
    AssignTagName(entry.TagNumber, entry.TagName);
    std::string text;
    if (!FormatEntryValue(*view, header, start + 8, entry, text)) return false;
    entry.StringData = DisplayText(std::move(text), entry.TagName, overrides);
    return true;
  }

  // Walks the directory at `offset`; the value of `wanted` when the walk completed and met it.
  std::optional<double> Walk(uint64_t offset, int32_t wanted, bool& completed) {
    completed = false;
    const uint64_t position = header + offset;
    if (std::find(visited.begin(), visited.end(), position) != visited.end()) return {};
    visited.push_back(position);
    TiffCursor at(*view, position);
    uint64_t count = 0;
    if (!at.Read(2, count)) return {};
    if (count > kExifMaxEntries - used) return {};
    const std::size_t first = used;
    used = first + static_cast<std::size_t>(count);
    if (entries.size() < used) entries.resize(used);
    // Every entry of the directory starts empty, so that a walk ending early leaves the entries
    // after the failing one empty; their strings keep their storage for the next picture.
    for (std::size_t i = first; i < used; ++i) Clear(entries[i]);
    std::optional<double> found;
    for (std::size_t i = 0; i < count; ++i) {
      ExifEntry& entry = entries[first + i];
      if (!ReadEntry(at, entry)) return {};
      if (entry.TagNumber == wanted) found = LeadingNumber(entry.StringData);
    }
    completed = true;
    return found;
  }
};

}  // namespace

void ParseExifBytes(std::string_view buffer, const ExifOverrideLookup& overrides,
                    ExifParseResult& result) {
  result.status = kExifNoMarker;
  result.intel = false;
  result.ranPastEnd = false;
  Walker walker{{}, 0, overrides, result.entries, 0, {}};
  const TiffHeader tiff = FindTiffHeader(buffer);
  if (tiff.found) {
    result.status = kExifParsed;
    walker.header = tiff.position;
    result.intel = tiff.intel;
    const TiffView view(buffer, result.intel);
    walker.view = &view;
    uint64_t ifd0 = 0;
    bool completed = false;
    if (view.Unsigned(walker.header + 4, 4, ifd0)) {
      const std::optional<double> exifOffset = walker.Walk(ifd0, kExifOffsetTag, completed);
      const auto offset = SubDirectoryOffset(exifOffset);
      if (completed && offset) walker.Walk(*offset, -1, completed);
    }
    result.ranPastEnd = view.RanPastEnd();
  }
  result.entries.resize(walker.used);
}

ExifParseResult ParseExifBytes(std::string_view buffer, const ExifOverrideLookup& overrides) {
  ExifParseResult result;
  ParseExifBytes(buffer, overrides, result);
  return result;
}
