#include "settings/app_settings.h"

#include "platform/files/files.h"
#include "platform/profile/profile.h"
#include "platform/text/replace_all.h"
#include "platform/text/utf8.h"
#include "settings/settings_keys.h"

using settings::SettingsKeys;

std::string SettingsFilePath() {
  return win::AppPath() + "\\" + settings::kSettingsFileName;
}

void LoadAppSettings(AppSettings& s, const std::string& file) {
  for (const settings::SettingsKey& key : SettingsKeys()) {
    s.*key.field = settings::ReadSettingsValue(key, file);
    // The later key of each pair wins, as the settings window's linked boxes make it.
    if (key.field == &AppSettings::ExifSuffix && s.ExifSuffix == "Yes") s.ExifPrefix = "No";
    if (key.field == &AppSettings::ExifEuroDate && s.ExifEuroDate == "Yes") s.ExifUSDate = "No";
  }
}

void SaveAppSettings(AppSettings& s, const std::string& file) {
  for (std::string* text :
       {&s.StringReplacePart_old, &s.StringReplacePart_new, &s.ID3V1SeparChar}) {
    text::ReplaceAll(*text, " ", settings::kBlankStandIn);
  }
  for (const settings::SettingsKey& key : SettingsKeys()) {
    win::WritePrivateProfileStringA(settings::kSection, key.key, (s.*key.field).c_str(),
                                    file.c_str());
  }
}

std::string LoadLastPath(const std::string& versionTitle, const std::string& file) {
  std::string raw =
      win::ReadProfileString(file, versionTitle, "Path:", "", 4 * settings::kBufferChars);
  return std::string(text::LeftChars(raw, settings::kBufferChars - 1));
}

void SaveLastPath(const std::string& versionTitle, const std::string& path,
                  const std::string& file) {
  win::WritePrivateProfileStringA(versionTitle.c_str(), "Path:", path.c_str(), file.c_str());
}
