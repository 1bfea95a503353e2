#include "exif/cls_exif.h"

#include <cmath>

#include "exif/exif_parser.h"
#include "exif/read_ini_value.h"
#include "exif/tag_table.h"
#include "platform/files/files.h"

namespace {

constexpr std::size_t kFileView = 4096;

std::string IniPathIn(const std::string& folder) {
  if (!folder.empty() && folder.back() == '\\') return folder + "exif.ini";
  return folder + "\\exif.ini";
}

}  // namespace

clsEXIF::clsEXIF() : clsEXIF(win::AppPath()) {}

clsEXIF::clsEXIF(const std::string& programFolder) : iniFilePath_(IniPathIn(programFolder)) {}

bool clsEXIF::ReadView(const std::string& path) {
  if (!win::ReadFileBytes(path, view_, kFileView) || view_.empty()) return false;
  // A short file is seen as its own bytes only: blanks after its end would read as values (a
  // date cut by the end of the file would take them as digits).
  if (view_.size() > kFileView) view_.resize(kFileView);
  return true;
}

void clsEXIF::SetImageFile(const std::string& vNewValue) {
  imageFile_ = vNewValue;
  fileSet_ = true;
  if (!ReadView(vNewValue)) {
    status_ = kExifUnreadable;
    entries_.clear();
    return;
  }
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
  ParseExifBytes(view_, overrides, parsed_);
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
  if (!ReadView(path)) return {kExifUnreadable, false, {}};
  ExifOverrideLookup overrides;
  if (iniPresent_) {
    overrides = [this](const std::string& section, const std::string& key) {
      return ReadIniValueFromText(iniText_, section, key, "");
    };
  }
  return FindDateTimeOriginal(view_, overrides);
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
