#include "exif/exif_parser.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "exif/format_entry_value.h"
#include "exif/tag_table.h"
#include "exif/tiff_view.h"
#include "exif/value_text.h"

namespace {

constexpr std::string_view kMarker("Exif\0", 5);
constexpr int32_t kExifOffsetTag = 34665;

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  std::size_t at = 0;
  while ((at = text.find(from, at)) != std::string::npos) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
}

std::string DisplayText(std::string text, const std::string& tagName,
                        const ExifOverrideLookup& overrides) {
  std::erase(text, '\0');
  if (!overrides) return text;
  const std::string translated = overrides(tagName, text);
  const std::string format = overrides(tagName, "Format");
  if (!translated.empty()) text = translated;
  if (format.empty()) return text;
  std::string shown = format;
  ReplaceAll(shown, "@X", text);
  return shown;
}

struct Walker {
  const TiffView& view;
  uint64_t header;
  const ExifOverrideLookup& overrides;
  std::vector<ExifEntry>& entries;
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
    entry.TagName = LookUpTagName(entry.TagNumber);
    std::string text;
    if (!FormatEntryValue(view, header, start + 8, entry, text)) return false;
    entry.StringData = DisplayText(std::move(text), entry.TagName, overrides);
    return true;
  }

  // Walks the directory at `offset`; the value of `wanted` when the walk completed and met it.
  std::optional<double> Walk(uint64_t offset, int32_t wanted, bool& completed) {
    completed = false;
    const uint64_t position = header + offset;
    if (std::find(visited.begin(), visited.end(), position) != visited.end()) return {};
    visited.push_back(position);
    TiffCursor at(view, position);
    uint64_t count = 0;
    if (!at.Read(2, count)) return {};
    if (count > kExifMaxEntries - entries.size()) return {};
    const std::size_t first = entries.size();
    entries.resize(first + static_cast<std::size_t>(count));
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

ExifParseResult ParseExifBytes(std::string_view buffer, const ExifOverrideLookup& overrides) {
  ExifParseResult result;
  const std::size_t marker = buffer.find(kMarker);
  if (marker == std::string_view::npos) return result;
  result.status = kExifParsed;
  const uint64_t header = uint64_t{marker} + 6;
  result.intel = TiffView(buffer, true).ClippedBytes(header, 2) == "II";
  const TiffView view(buffer, result.intel);
  uint64_t ifd0 = 0;
  if (!view.Unsigned(header + 4, 4, ifd0)) return result;

  Walker walker{view, header, overrides, result.entries, {}};
  bool completed = false;
  const std::optional<double> exifOffset = walker.Walk(ifd0, kExifOffsetTag, completed);
  if (!completed) return result;
  if (const auto offset = SubDirectoryOffset(exifOffset)) walker.Walk(*offset, -1, completed);
  return result;
}
