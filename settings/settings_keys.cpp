#include "settings/settings_keys.h"

#include "platform/profile/profile.h"
#include "platform/text/replace_all.h"
#include "platform/text/utf8.h"

namespace settings {

const std::array<SettingsKey, 18>& SettingsKeys() {
  using F = ValueForm;
  static const std::array<SettingsKey, 18> keys = {{
      {"DoBackup:", F::Flag, &AppSettings::DoBackup},
      {"CleanBackup:", F::Flag, &AppSettings::CleanBackup},
      {"FirstLetterUpperCase:", F::Flag, &AppSettings::FirstLetterUpperCase},
      {"StringReplacePart_old:", F::Text, &AppSettings::StringReplacePart_old},
      {"StringReplacePart_new:", F::Text, &AppSettings::StringReplacePart_new},
      {"ReadExifData:", F::Flag, &AppSettings::ReadExifData},
      {"ExifPrefix:", F::Flag, &AppSettings::ExifPrefix},
      {"ExifSuffix:", F::Flag, &AppSettings::ExifSuffix},
      {"ExifUSDate:", F::Flag, &AppSettings::ExifUSDate},
      {"ExifEuroDate:", F::Flag, &AppSettings::ExifEuroDate},
      {"ExifSeparChar:", F::Character, &AppSettings::ExifSeparChar},
      {"MP3IDV1Tag:", F::Flag, &AppSettings::MP3IDV1Tag},
      {"MP3Artist:", F::Flag, &AppSettings::MP3Artist},
      {"MP3Album:", F::Flag, &AppSettings::MP3Album},
      {"MP3Track:", F::Flag, &AppSettings::MP3Track},
      {"MP3Title:", F::Flag, &AppSettings::MP3Title},
      {"ID3V1SeparChar:", F::Text, &AppSettings::ID3V1SeparChar},
      // After the classic keys, so a settings file of an older version reads as before.
      {"MP3IDV2Fallback:", F::Flag, &AppSettings::MP3IDV2Fallback},
  }};
  return keys;
}

std::string InterpretValue(ValueForm form, std::string_view raw) {
  switch (form) {
    case ValueForm::Flag:
      return raw.substr(0, 3) == "Yes" ? "Yes" : "No";
    case ValueForm::Character:
      return std::string(text::LeftChars(raw, 1));
    case ValueForm::Text: {
      std::string text(raw);
      text::ReplaceAll(text, kBlankStandIn, " ");
      return text;
    }
  }
  return {};
}

std::string ReadSettingsValue(const SettingsKey& key, const std::string& file) {
  // The classic buffer held 299 one-byte characters; in UTF-8 a character takes up to four
  // bytes, so the cut is made on characters, never inside one.
  constexpr uint32_t kBufferBytes = 4 * kBufferChars;
  std::string raw = win::ReadProfileString(file, kSection, key.key, "", kBufferBytes);
  return InterpretValue(key.form, text::LeftChars(raw, kBufferChars - 1));
}

}  // namespace settings
