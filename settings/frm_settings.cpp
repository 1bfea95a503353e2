#include "settings/frm_settings.h"

#include <utility>

#include "settings/settings_keys.h"

frmSettings::frmSettings(AppSettings& settings, std::string settingsFile)
    : vb::Form("frmSettings"), settings_(settings), settingsFile_(std::move(settingsFile)) {
  Design();
  Wire();
}

void frmSettings::Wire() {
  Load = [this] { frmSettings_Form_Load(); };
  Unload_ = [this] { frmSettings_Form_Unload(); };
  cmdCloseSettings.Click = [this] { frmSettings_cmdCloseSettings_Click(); };
  chkDoBackup.Click = [this] { frmSettings_chkDoBackup_Click(); };
  chkCleanBackup.Click = [this] { frmSettings_chkCleanBackup_Click(); };
  chkUpperCase.Click = [this] { frmSettings_chkUpperCase_Click(); };
  chkMP3Artist.Click = [this] { frmSettings_chkMP3Artist_Click(); };
  chkMP3Album.Click = [this] { frmSettings_chkMP3Album_Click(); };
  chkMP3Track.Click = [this] { frmSettings_chkMP3Track_Click(); };
  chkMP3Title.Click = [this] { frmSettings_chkMP3Title_Click(); };
  chkMP3IDV2Fallback.Click = [this] { frmSettings_chkMP3IDV2Fallback_Click(); };
  chkExifPrefix.Click = [this] { frmSettings_chkExifPrefix_Click(); };
  chkExifSuffix.Click = [this] { frmSettings_chkExifSuffix_Click(); };
  chkExifUSDate.Click = [this] { frmSettings_chkExifUSDate_Click(); };
  chkExifEuroDate.Click = [this] { frmSettings_chkExifEuroDate_Click(); };
  chkReadExifData.Click = [this] { frmSettings_chkReadExifData_Click(); };
  chkMP3IDV1Tag.Click = [this] { frmSettings_chkMP3IDV1Tag_Click(); };
  txtStringReplacePart_old.Change = [this] { frmSettings_txtStringReplacePart_old_Change(); };
  txtStringReplacePart_new.Change = [this] { frmSettings_txtStringReplacePart_new_Change(); };
  txtID3V1SeparChar.Change = [this] { frmSettings_txtID3V1SeparChar_Change(); };
  txtExifSeparChar.Change = [this] { frmSettings_txtExifSeparChar_Change(); };
}

vb::CheckBox* frmSettings::FlagBox(std::string AppSettings::*field) {
  const std::pair<std::string AppSettings::*, vb::CheckBox*> boxes[] = {
      {&AppSettings::DoBackup, &chkDoBackup},
      {&AppSettings::CleanBackup, &chkCleanBackup},
      {&AppSettings::FirstLetterUpperCase, &chkUpperCase},
      {&AppSettings::ReadExifData, &chkReadExifData},
      {&AppSettings::ExifPrefix, &chkExifPrefix},
      {&AppSettings::ExifSuffix, &chkExifSuffix},
      {&AppSettings::ExifUSDate, &chkExifUSDate},
      {&AppSettings::ExifEuroDate, &chkExifEuroDate},
      {&AppSettings::MP3IDV1Tag, &chkMP3IDV1Tag},
      {&AppSettings::MP3Artist, &chkMP3Artist},
      {&AppSettings::MP3Album, &chkMP3Album},
      {&AppSettings::MP3Track, &chkMP3Track},
      {&AppSettings::MP3Title, &chkMP3Title},
      {&AppSettings::MP3IDV2Fallback, &chkMP3IDV2Fallback},
  };
  for (const auto& [f, box] : boxes) {
    if (f == field) return box;
  }
  return nullptr;
}

vb::TextBox* frmSettings::TextBoxOf(std::string AppSettings::*field) {
  if (field == &AppSettings::StringReplacePart_old) return &txtStringReplacePart_old;
  if (field == &AppSettings::StringReplacePart_new) return &txtStringReplacePart_new;
  if (field == &AppSettings::ExifSeparChar) return &txtExifSeparChar;
  if (field == &AppSettings::ID3V1SeparChar) return &txtID3V1SeparChar;
  return nullptr;
}

// The window may be shown again after an unload; it then starts as a fresh window would, with
// every box unchecked and every text empty. Handlers stay silent meanwhile, since the linked
// boxes would otherwise never let both partners be unchecked.
void frmSettings::ResetToFresh() {
  for (const settings::SettingsKey& key : settings::SettingsKeys()) {
    if (vb::CheckBox* box = FlagBox(key.field)) {
      vb::Handler click = std::exchange(box->Click, nullptr);
      box->SetValue(0);
      box->Click = std::move(click);
    } else if (vb::TextBox* text = TextBoxOf(key.field)) {
      vb::Handler change = std::exchange(text->Change, nullptr);
      text->SetText("");
      text->Change = std::move(change);
    }
  }
}

void frmSettings::LoadAppSettings() {
  for (const settings::SettingsKey& key : settings::SettingsKeys()) {
    const std::string value = settings::ReadSettingsValue(key, settingsFile_);
    settings_.*key.field = value;
    if (vb::CheckBox* box = FlagBox(key.field)) {
      box->SetValue(value == "Yes" ? 1 : 0);
    } else if (vb::TextBox* text = TextBoxOf(key.field)) {
      text->SetText(value);
    }
    if (key.field == &AppSettings::MP3IDV1Tag) {
      const bool on = value == "Yes";
      for (vb::CheckBox* song :
           {&chkMP3IDV2Fallback, &chkMP3Artist, &chkMP3Album, &chkMP3Track, &chkMP3Title}) {
        song->SetEnabled(on);
      }
    }
  }
}

void frmSettings::frmSettings_Form_Load() {
  ResetToFresh();
  frmSettings_chkReadExifData_Click();
  frmSettings_chkMP3IDV1Tag_Click();
  LoadAppSettings();
}

void frmSettings::frmSettings_Form_Unload() {
  ::SaveAppSettings(settings_, settingsFile_);
}

void frmSettings::frmSettings_cmdCloseSettings_Click() {
  Unload();
}

void frmSettings::SetExifGroupEnabled(bool enabled) {
  for (vb::Control* c : std::initializer_list<vb::Control*>{
           &chkExifPrefix, &chkExifSuffix, &chkExifUSDate, &chkExifEuroDate, &txtExifSeparChar,
           &lblSeparationCharacter}) {
    c->SetEnabled(enabled);
  }
}

void frmSettings::SetSongGroupEnabled(bool enabled) {
  for (vb::Control* c : std::initializer_list<vb::Control*>{
           &chkMP3IDV2Fallback, &chkMP3Artist, &chkMP3Album, &chkMP3Track, &chkMP3Title,
           &txtID3V1SeparChar, &lblSeparationCharacter2}) {
    c->SetEnabled(enabled);
  }
}
