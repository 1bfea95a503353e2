// The handlers of the settings window. Each writes the record at once, so the rename engine sees
// a choice before the window is closed. The linked boxes rely on the toolkit running a box's
// Click only when its value changes: a partner's handler then confirms the same record values
// and the two never call each other in a loop.
#include "platform/text/utf8.h"
#include "settings/frm_settings.h"

namespace {

const char* YesNo(const vb::CheckBox& box) {
  return box.Value() == 1 ? "Yes" : "No";
}

// One box of a linked pair was clicked: a checked box unchecks its partner, an unchecked one
// checks it, so that after a click exactly one of the two is checked.
void LinkPair(vb::CheckBox& clicked, vb::CheckBox& partner, std::string& clickedField,
              std::string& partnerField) {
  if (clicked.Value() == 1) {
    partner.SetValue(0);
    partnerField = "No";
    clickedField = "Yes";
  } else {
    partner.SetValue(1);
    partnerField = "Yes";
    clickedField = "No";
  }
}

}  // namespace

void frmSettings::frmSettings_chkDoBackup_Click() {
  settings_.DoBackup = YesNo(chkDoBackup);
}
void frmSettings::frmSettings_chkCleanBackup_Click() {
  settings_.CleanBackup = YesNo(chkCleanBackup);
}
void frmSettings::frmSettings_chkUpperCase_Click() {
  settings_.FirstLetterUpperCase = YesNo(chkUpperCase);
}
void frmSettings::frmSettings_chkMP3Artist_Click() {
  settings_.MP3Artist = YesNo(chkMP3Artist);
}
void frmSettings::frmSettings_chkMP3Album_Click() {
  settings_.MP3Album = YesNo(chkMP3Album);
}
void frmSettings::frmSettings_chkMP3Track_Click() {
  settings_.MP3Track = YesNo(chkMP3Track);
}
void frmSettings::frmSettings_chkMP3Title_Click() {
  settings_.MP3Title = YesNo(chkMP3Title);
}

void frmSettings::frmSettings_chkMP3IDV2Fallback_Click() {
  settings_.MP3IDV2Fallback = YesNo(chkMP3IDV2Fallback);
}

void frmSettings::frmSettings_chkExifPrefix_Click() {
  LinkPair(chkExifPrefix, chkExifSuffix, settings_.ExifPrefix, settings_.ExifSuffix);
}
void frmSettings::frmSettings_chkExifSuffix_Click() {
  LinkPair(chkExifSuffix, chkExifPrefix, settings_.ExifSuffix, settings_.ExifPrefix);
}
void frmSettings::frmSettings_chkExifUSDate_Click() {
  LinkPair(chkExifUSDate, chkExifEuroDate, settings_.ExifUSDate, settings_.ExifEuroDate);
}
void frmSettings::frmSettings_chkExifEuroDate_Click() {
  LinkPair(chkExifEuroDate, chkExifUSDate, settings_.ExifEuroDate, settings_.ExifUSDate);
}

void frmSettings::frmSettings_chkReadExifData_Click() {
  const bool on = chkReadExifData.Value() == 1;
  SetExifGroupEnabled(on);
  settings_.ReadExifData = on ? "Yes" : "No";
}

void frmSettings::frmSettings_chkMP3IDV1Tag_Click() {
  const bool on = chkMP3IDV1Tag.Value() == 1;
  settings_.MP3IDV1Tag = on ? "Yes" : "No";
  if (!on) settings_.MP3HasIDV1Tag = false;
  SetSongGroupEnabled(on);
}

void frmSettings::frmSettings_txtStringReplacePart_old_Change() {
  settings_.StringReplacePart_old = txtStringReplacePart_old.Text();
}
void frmSettings::frmSettings_txtStringReplacePart_new_Change() {
  settings_.StringReplacePart_new = txtStringReplacePart_new.Text();
}
void frmSettings::frmSettings_txtID3V1SeparChar_Change() {
  settings_.ID3V1SeparChar = txtID3V1SeparChar.Text();
}

void frmSettings::frmSettings_txtExifSeparChar_Change() {
  // Characters, not bytes: a separator such as "é" is kept whole.
  const std::string first(text::LeftChars(txtExifSeparChar.Text(), 1));
  if (first != txtExifSeparChar.Text()) txtExifSeparChar.SetText(first);
  settings_.ExifSeparChar = txtExifSeparChar.Text();
}
