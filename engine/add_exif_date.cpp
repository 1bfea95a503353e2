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

// "YYYY:MM:DD": the characters a date needs before the time that may follow.
constexpr std::size_t kDateLength = 10;

// The classic Mid on characters, `start` counted from 1.
std::string Mid(std::string_view text, std::size_t start, std::size_t count) {
  const std::string_view rest = text.substr(text::LeftChars(text, start - 1).size());
  return std::string(text::LeftChars(rest, count));
}

// The date of "YYYY:MM:DD" (the first 10 characters of the value) as day-month-year, or
// month-day-year for `us`. Characters of one byte each, as a camera writes them, are cut as bytes.
std::string ShownDate(std::string_view head, bool us) {
  const bool oneByteEach = head.size() == kDateLength;
  const auto part = [&](std::size_t start, std::size_t count) {
    return oneByteEach ? std::string(head.substr(start - 1, count)) : Mid(head, start, count);
  };
  const std::string year = part(1, 4);
  const std::string month = part(6, 2);
  const std::string day = part(9, 2);
  return us ? month + "-" + day + "-" + year : day + "-" + month + "-" + year;
}

clsEXIF& ExifReader(Engine& e) {
  if (!e.ui.ExifReader) e.ui.ExifReader = std::make_shared<clsEXIF>();
  return *e.ui.ExifReader;
}

}  // namespace

void StartMetadataPass(Engine& e) {
  if (e.settings.ReadExifData == "Yes") ExifReader(e).ReadOverrides();
}

void AddExifDate(Engine& e) {
  const AppSettings& options = e.settings;
  RenameState& st = e.state;
  if (options.ReadExifData != "Yes") return;
  // The text of the picture's own DateTimeOriginal entry, the listing's line of that tag, read
  // without the rest of the listing. A text inside another tag's value that looks like such a
  // line (an ImageDescription) is not the date.
  const ExifDate picture = ExifReader(e).DateTimeOriginal(
      st.SourceFolder, e.ui.lstCurFileNames.List(static_cast<int>(st.FilePos - 1)));
  const std::string_view head = text::LeftChars(picture.text, kDateLength);

  // An empty or all-NUL value, or one cut short by the end of the file, holds no date: the name
  // is made as for a picture without one.
  if (picture.status != kExifParsed || !picture.found || text::CharCount(head) < kDateLength) {
    return;
  }
  const std::string shown = NamePartOf(ShownDate(head, options.ExifUSDate == "Yes"));
  const std::string separator = NamePartOf(options.ExifSeparChar);
  // In place: the master name's storage serves every picture of the pass.
  if (options.ExifPrefix == "Yes") {
    st.WorkName.insert(0, separator).insert(0, shown);
  } else {
    st.WorkName.append(shown).append(separator);
  }
}

}  // namespace engine
