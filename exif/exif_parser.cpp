#include "exif/exif_parser.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "exif/format_entry_value.h"
#include "exif/tag_table.h"
#include "exif/tiff_view.h"
#include "exif/value_text.h"
#include "platform/text/replace_all.h"

namespace {

constexpr std::string_view kMarker("Exif\0", 5);
constexpr int32_t kExifOffsetTag = 34665;

std::string DisplayText(std::string text, const std::string& tagName,
                        const ExifOverrideLookup& overrides) {
  std::erase(text, '\0');
  if (!overrides) return text;
  const std::string translated = overrides(tagName, text);
  const std::string format = overrides(tagName, "Format");
  if (!translated.empty()) text = translated;
  if (format.empty()) return text;
  std::string shown = format;
  text::ReplaceAll(shown, "@X", text);
  return shown;
}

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

  // Fills `entry` field by field, so that a failing read leaves what was read before it.
  bool ReadEntry(TiffCursor& at, ExifEntry& entry) {
    const uint64_t start = at.position();
    uint64_t tag = 0, type = 0, count = 0, value = 0;
    if (!at.Read(2, tag)) return false;
    entry.TagNumber = static_cast<int32_t>(tag);
    if (!at.Read(2, type)) return false;
    entry.DataType = static_cast<int32_t>(type);
    if (!at.Read(4, count) || count > static_cast<uint64_t>(INT32_MAX)) return false;
    entry.ComponentCount = static_cast<int32_t>(count);
    if (!at.Read(4, value)) return false;
    entry.Value = static_cast<double>(value);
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

// The EXIF sub-directory's offset as met in IFD0; only offsets inside 32 bits can be real.
std::optional<uint64_t> SubDirectoryOffset(std::optional<double> value) {
  if (!value || !(*value >= 0) || *value > 4294967295.0) return {};
  return static_cast<uint64_t>(*value);
}

}  // namespace

void ParseExifBytes(std::string_view buffer, const ExifOverrideLookup& overrides,
                    ExifParseResult& result) {
  result.status = kExifNoMarker;
  result.intel = false;
  Walker walker{{}, 0, overrides, result.entries, 0, {}};
  const std::size_t marker = buffer.find(kMarker);
  if (marker != std::string_view::npos) {
    result.status = kExifParsed;
    walker.header = uint64_t{marker} + 6;
    result.intel = TiffView(buffer, true).ClippedBytes(walker.header, 2) == "II";
    const TiffView view(buffer, result.intel);
    walker.view = &view;
    uint64_t ifd0 = 0;
    bool completed = false;
    if (view.Unsigned(walker.header + 4, 4, ifd0)) {
      const std::optional<double> exifOffset = walker.Walk(ifd0, kExifOffsetTag, completed);
      const auto offset = SubDirectoryOffset(exifOffset);
      if (completed && offset) walker.Walk(*offset, -1, completed);
    }
  }
  result.entries.resize(walker.used);
}

ExifParseResult ParseExifBytes(std::string_view buffer, const ExifOverrideLookup& overrides) {
  ExifParseResult result;
  ParseExifBytes(buffer, overrides, result);
  return result;
}
