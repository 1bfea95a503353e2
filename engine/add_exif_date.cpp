#include <memory>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/metadata.h"
#include "exif/cls_exif.h"
#include "settings/app_settings.h"

namespace engine {

namespace {

constexpr std::string_view kDateTag = "DateTimeOriginal";
constexpr std::size_t kSearchLimit = 32767;

bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Byte offset of the character at `characters` characters after `from`, or the text's end.
std::size_t SkipCharacters(const std::string& text, std::size_t from, std::size_t characters) {
  std::size_t at = from;
  while (at < text.size() && characters > 0) {
    ++at;
    while (at < text.size() && IsContinuation(text[at])) ++at;
    --characters;
  }
  return at;
}

// The classic Mid on characters (UTF-8), `start` counted from 1.
std::string Mid(const std::string& text, std::size_t start, std::size_t count) {
  const std::size_t first = SkipCharacters(text, 0, start - 1);
  return text.substr(first, SkipCharacters(text, first, count) - first);
}

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) count += IsContinuation(c) ? 0 : 1;
  return count;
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
  const std::size_t position = CharacterCount(std::string_view(listing).substr(0, at)) + 1;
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
