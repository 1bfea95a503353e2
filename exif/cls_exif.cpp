#include "exif/cls_exif.h"

#include <cmath>

#include "exif/exif_parser.h"
#include "exif/read_ini_value.h"
#include "exif/tag_table.h"
#include "platform/files/files.h"

namespace {

std::string IniPathIn(const std::string& folder) {
  if (!folder.empty() && folder.back() == '\\') return folder + "exif.ini";
  return folder + "\\exif.ini";
}

class FileByteSource : public ExifByteSource {
 public:
  explicit FileByteSource(const win::ReadOnlyFile& file) : file_(file) {}
  uint64_t Size() const override { return file_.Size(); }
  bool ReadAt(uint64_t offset, std::size_t count, std::string& bytes) const override {
    return file_.ReadAt(offset, count, bytes);
  }

 private:
  const win::ReadOnlyFile& file_;
};

// Runs `walk` over the picture at `path` as `view` shows it; the file is closed on return. False
// when the file cannot be opened or read, or is empty. A short file is seen as its own bytes
// only: blanks after its end would read as values (a date cut by the end of the file would take
// them as digits).
template <class Walk>
bool WalkPicture(ExifPictureView& view, const std::string& path, Walk&& walk) {
  const win::ReadOnlyFile file(path);
  if (!file.IsOpen()) return false;
  return view.Run(FileByteSource(file), walk);
}

}  // namespace

clsEXIF::clsEXIF() : clsEXIF(win::AppPath()) {}

clsEXIF::clsEXIF(const std::string& programFolder) : iniFilePath_(IniPathIn(programFolder)) {}

void clsEXIF::SetImageFile(const std::string& vNewValue) {
  imageFile_ = vNewValue;
  fileSet_ = true;
  // The override file is looked at once per picture rather than twice per entry; the file layer
  // keeps its bytes (or its absence) while it is unchanged, so a change is seen by the next
  // picture. Without the file every lookup would give its default.
  std::string iniText;
  ExifOverrideLookup overrides;
  if (win::ReadFileBytesCached(iniFilePath_, iniText)) {
    overrides = [&iniText](const std::string& section, const std::string& key) {
      return ReadIniValueFromText(iniText, section, key, "");
    };
  }
  const bool read = WalkPicture(view_, vNewValue, [&](std::string_view bytes) {
    ParseExifBytes(bytes, overrides, parsed_);
    return LackOf(parsed_.status, parsed_.ranPastEnd);
  });
  if (!read) {
    status_ = kExifUnreadable;
    entries_.clear();
    return;
  }
  if (parsed_.status == kExifNoMarker) {
    status_ = kExifNoMarker;
    return;
  }
  status_ = kExifParsed;
  intel_ = parsed_.intel;
  entries_.swap(parsed_.entries);
}

void clsEXIF::ReadOverrides() {
  overridesRead_ = true;
  iniPresent_ = win::ReadFileBytesCached(iniFilePath_, iniText_);
}

ExifDate clsEXIF::DateTimeOriginal(const std::string& path) {
  if (!overridesRead_) ReadOverrides();
  ExifOverrideLookup overrides;
  if (iniPresent_) {
    overrides = [this](const std::string& section, const std::string& key) {
      return ReadIniValueFromText(iniText_, section, key, "");
    };
  }
  ExifDate date;
  const bool read = WalkPicture(view_, path, [&](std::string_view bytes) {
    date = FindDateTimeOriginal(bytes, overrides);
    return LackOf(date.status, date.ranPastEnd);
  });
  if (!read) return {kExifUnreadable, false, {}, false};
  return date;
}

ExifDate clsEXIF::DateTimeOriginal(std::string_view folder, std::string_view name) {
  path_.assign(folder).append(name);
  return DateTimeOriginal(path_);
}

MetaInfoResult clsEXIF::MetaInfo(int32_t l_ID, std::string& StringData) const {
  MetaInfoResult result;
  if (status_ == kExifNoMarker) {
    result.Error = ExifError{kExifErrorNotExif, "MetaInfo", "File is not in EXIF format."};
    return result;
  }
  if (status_ == kExifUnreadable) {
    result.Error = ExifError{kExifErrorParsing, "MetaInfo", "Error parsing the file."};
    return result;
  }
  for (const ExifEntry& entry : entries_) {
    if (entry.TagNumber != l_ID) continue;
    const double rounded = std::nearbyint(entry.Value);
    if (!(rounded >= INT32_MIN && rounded <= INT32_MAX)) {
      result.Error = ExifError{kExifErrorOverflow, "MetaInfo", "Overflow"};
      return result;
    }
    StringData = entry.StringData;
    result.Value = static_cast<int32_t>(rounded);
    return result;
  }
  StringData = "Tag " + std::to_string(l_ID) + " not found.";
  return result;
}

std::string clsEXIF::GetTagName(int32_t lID) const {
  return LookUpTagName(lID);
}

std::string clsEXIF::ListInfo() const {
  if (!fileSet_) return {};
  if (status_ == kExifNoMarker) return "File is not in EXIF format.";
  if (status_ == kExifUnreadable) return "Could not open the file.";
  std::size_t size = 0;
  for (const ExifEntry& entry : entries_)
    size += entry.TagName.size() + entry.StringData.size() + 4;
  std::string listing;
  listing.reserve(size);
  for (const ExifEntry& entry : entries_) {
    listing += entry.TagName;
    listing += ": ";
    listing += entry.StringData;
    listing += "\r\n";
  }
  return listing;
}
