#include "exif/date_time_original.h"

#include <optional>

#include "exif/exif_layout.h"
#include "exif/exif_parser.h"
#include "exif/format_entry_value.h"
#include "exif/tag_table.h"
#include "exif/value_text.h"

namespace {

enum class DirectoryEnd {
  kDateMet,    // the answer is final
  kCompleted,  // every entry was read whole
  kStopped,    // where the full walk ends the directory
};

class DateWalk {
 public:
  DateWalk(const TiffView& view, uint64_t header, const ExifOverrideLookup& overrides,
           ExifDate& result)
      : view_(view), header_(header), overrides_(overrides), result_(result) {}

  // The directory at `position`, after `slotsBefore` entries of the directories before it. With
  // `takeOffset` the ExifOffset entries give the sub-directory's offset, the last one winning.
  DirectoryEnd Walk(uint64_t position, std::size_t slotsBefore, bool takeOffset) {
    TiffCursor at(view_, position);
    uint64_t count = 0;
    if (!at.Read(2, count) || count > kExifMaxEntries - slotsBefore) {
      return DirectoryEnd::kStopped;
    }
    slots_ = slotsBefore + static_cast<std::size_t>(count);
    for (uint64_t i = 0; i < count; ++i) {
      const uint64_t valueField = at.position() + 8;
      entry_.TagNumber = 0;
      const bool fields = ReadEntryFields(at, entry_);
      if (entry_.TagNumber == kDateTimeOriginalTag) {
        TakeDate(fields, valueField);
        return DirectoryEnd::kDateMet;
      }
      if (!fields) return DirectoryEnd::kStopped;
      if (takeOffset && entry_.TagNumber == kExifOffsetTag) {
        static const std::string kName = LookUpTagName(kExifOffsetTag);
        std::string text;
        if (!Text(valueField, kName, text)) return DirectoryEnd::kStopped;
        offset_ = LeadingNumber(text);
      } else if (!EntryValueReadable(view_, header_, valueField, entry_)) {
        return DirectoryEnd::kStopped;
      }
    }
    return DirectoryEnd::kCompleted;
  }

  std::optional<double> ExifOffset() const { return offset_; }
  std::size_t Slots() const { return slots_; }

 private:
  bool Text(uint64_t valueField, const std::string& tagName, std::string& text) {
    if (!FormatEntryValue(view_, header_, valueField, entry_, text)) return false;
    text = DisplayText(std::move(text), tagName, overrides_);
    return true;
  }

  void TakeDate(bool fields, uint64_t valueField) {
    static const std::string kName = LookUpTagName(kDateTimeOriginalTag);
    result_.found = true;
    if (!fields || !Text(valueField, kName, result_.text)) result_.text.clear();
  }

  const TiffView& view_;
  uint64_t header_;
  const ExifOverrideLookup& overrides_;
  ExifDate& result_;
  ExifEntry entry_;
  std::optional<double> offset_;
  std::size_t slots_ = 0;
};

void WalkForDate(const TiffView& view, uint64_t header, const ExifOverrideLookup& overrides,
                 ExifDate& result) {
  uint64_t ifd0 = 0;
  if (!view.Unsigned(header + 4, 4, ifd0)) return;
  DateWalk walk(view, header, overrides, result);
  const uint64_t first = header + ifd0;
  if (walk.Walk(first, 0, true) != DirectoryEnd::kCompleted) return;
  const std::optional<uint64_t> offset = SubDirectoryOffset(walk.ExifOffset());
  // A sub-directory that is IFD0 again is not walked twice.
  if (!offset || header + *offset == first) return;
  walk.Walk(header + *offset, walk.Slots(), false);
}

}  // namespace

ExifDate FindDateTimeOriginal(std::string_view buffer, const ExifOverrideLookup& overrides) {
  ExifDate result;
  const TiffHeader tiff = FindTiffHeader(buffer);
  if (!tiff.found) return result;
  result.status = kExifParsed;
  const TiffView view(buffer, tiff.intel);
  WalkForDate(view, tiff.position, overrides, result);
  result.ranPastEnd = view.RanPastEnd();
  return result;
}
