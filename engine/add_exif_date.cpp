#include <memory>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/metadata.h"
#include "exif/cls_exif.h"
#include "platform/text/utf8.h"
#include "settings/app_settings.h"

namespace engine {

namespace {

constexpr int32_t kDateTimeOriginal = 36867;
// "YYYY:MM:DD": the characters a date needs before the time that may follow.
constexpr std::size_t kDateLength = 10;

// The classic Mid on characters, `start` counted from 1.
std::string Mid(std::string_view text, std::size_t start, std::size_t count) {
  const std::string_view rest = text.substr(text::LeftChars(text, start - 1).size());
  return std::string(text::LeftChars(rest, count));
}

clsEXIF& ExifReader(Engine& e) {
  if (!e.ui.ExifReader) e.ui.ExifReader = std::make_shared<clsEXIF>();
  return *e.ui.ExifReader;
}

// The text of the picture's own DateTimeOriginal entry, the listing's line of that tag. A text
// inside another tag's value that looks like such a line (an ImageDescription) is not the date.
bool DateText(const clsEXIF& reader, std::string& text) {
  if (reader.ParseStatus() != kExifParsed) return false;
  for (const ExifEntry& entry : reader.Entries()) {
    if (entry.TagNumber != kDateTimeOriginal) continue;
    text = entry.StringData;
    return true;
  }
  return false;
}

}  // namespace

void AddExifDate(Engine& e) {
  const AppSettings& options = e.settings;
  RenameState& st = e.state;
  if (options.ReadExifData != "Yes") return;
  clsEXIF& reader = ExifReader(e);
  reader.SetImageFile(st.SourceFolder +
                      e.ui.lstCurFileNames.List(static_cast<int>(st.FilePos - 1)));

  // An empty or all-NUL value, or one cut short by the end of the file, holds no date: the name
  // is made as for a picture without one.
  std::string date;
  if (!DateText(reader, date) || text::CharCount(date) < kDateLength) return;
  const std::string year = Mid(date, 1, 4);
  const std::string month = Mid(date, 6, 2);
  const std::string day = Mid(date, 9, 2);
  const std::string shown =
      options.ExifUSDate == "Yes" ? month + "-" + day + "-" + year : day + "-" + month + "-" + year;
  if (!UsableNamePart(shown)) {
    st.MetadataRejected = true;
    return;
  }
  const std::string& separator = options.ExifSeparChar;
  if (options.ExifPrefix == "Yes") {
    st.WorkName = shown + separator + st.WorkName;
  } else {
    st.WorkName = st.WorkName + shown + separator;
  }
}

}  // namespace engine
