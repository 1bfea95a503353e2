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

constexpr std::string_view kDateTag = "DateTimeOriginal";
constexpr std::size_t kSearchLimit = 32767;

// The classic Mid on characters, `start` counted from 1.
std::string Mid(std::string_view text, std::size_t start, std::size_t count) {
  const std::string_view rest = text.substr(text::LeftChars(text, start - 1).size());
  return std::string(text::LeftChars(rest, count));
}

clsEXIF& ExifReader(Engine& e) {
  if (!e.ui.ExifReader) e.ui.ExifReader = std::make_shared<clsEXIF>();
  return *e.ui.ExifReader;
}

}  // namespace

void AddExifDate(Engine& e) {
  const AppSettings& options = e.settings;
  RenameState& st = e.state;
  if (options.ReadExifData != "Yes") return;
  clsEXIF& reader = ExifReader(e);
  reader.SetImageFile(st.SourceFolder +
                      e.ui.lstCurFileNames.List(static_cast<int>(st.FilePos - 1)));

  // The date is the text behind "DateTimeOriginal: " in the listing, within its first 32,767
  // characters.
  const std::string listing = reader.ListInfo();
  const std::size_t at = listing.find(kDateTag);
  if (at == std::string::npos) return;
  const std::size_t position = text::CharCount(std::string_view(listing).substr(0, at)) + 1;
  if (position > kSearchLimit) return;
  const std::string date = Mid(listing, position + 17, 11);
  const std::string year = Mid(date, 2, 4);
  const std::string month = Mid(date, 7, 2);
  const std::string day = Mid(date, 10, 2);
  std::string shown;
  if (!date.empty()) {
    shown = options.ExifUSDate == "Yes" ? month + "-" + day + "-" + year
                                        : day + "-" + month + "-" + year;
  }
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
