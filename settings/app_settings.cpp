#include "settings/app_settings.h"

#include "platform/files/files.h"
#include "platform/profile/profile.h"
#include "platform/text/replace_all.h"
#include "platform/text/utf8.h"

std::string SettingsFilePath() {
  return win::AppPath() + "\\" + settings::kSettingsFileName;
}

void LoadAppSettings(AppSettings& s, const std::string& file,
                     std::span<const settings::OptionRow> table) {
  // One reading of the file for all of its options: they are read together, as one state.
  const std::string text = win::ReadProfileText(file);
  for (std::size_t i = 0; i < table.size(); ++i) {
    const settings::OptionRow& row = table[i];
    s.*row.field = settings::ReadOptionFromText(row, text);
    // The later key of each pair wins, as the settings window's linked boxes make it.
    if (!row.partner || s.*row.field != "Yes") continue;
    for (std::size_t earlier = 0; earlier < i; ++earlier) {
      if (table[earlier].field == row.partner) s.*row.partner = "No";
    }
  }
}

void SaveAppSettings(AppSettings& s, const std::string& file,
                     std::span<const settings::OptionRow> table) {
  for (const settings::OptionRow& row : table) {
    if (row.form == settings::ValueForm::Text)
      text::ReplaceAll(s.*row.field, " ", settings::kBlankStandIn);
  }
  for (const settings::OptionRow& row : table) {
    win::WritePrivateProfileStringA(settings::kSection, row.key, (s.*row.field).c_str(),
                                    file.c_str());
  }
}

namespace settings {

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

std::string ReadOptionFromText(const OptionRow& row, const std::string& text) {
  // The classic buffer held 299 one-byte characters; in UTF-8 a character takes up to four
  // bytes, so the cut is made on characters, never inside one.
  constexpr uint32_t kBufferBytes = 4 * kBufferChars;
  std::string raw =
      win::ProfileValueFromText(text, kSection, row.key, row.defaultValue, kBufferBytes);
  return InterpretValue(row.form, text::LeftChars(raw, kBufferChars - 1));
}

std::string ReadOption(const OptionRow& row, const std::string& file) {
  return ReadOptionFromText(row, win::ReadProfileText(file));
}

}  // namespace settings

std::string LoadLastPath(const std::string& versionTitle, const std::string& file) {
  std::string raw =
      win::ReadProfileString(file, versionTitle, "Path:", "", 4 * settings::kBufferChars);
  return std::string(text::LeftChars(raw, settings::kBufferChars - 1));
}

void SaveLastPath(const std::string& versionTitle, const std::string& path,
                  const std::string& file) {
  win::WritePrivateProfileStringA(versionTitle.c_str(), "Path:", path.c_str(), file.c_str());
}
