// The settings window: its controls mirror the options record one to one and every click or edit
// writes straight into the record. Loading the window reads settings.ini into the record and the
// controls; unloading it writes the record back.
#pragma once

#include <string>

#include "platform/controls/control.h"
#include "platform/controls/controls.h"
#include "settings/app_settings.h"

class frmSettings : public vb::Form {
 public:
  // `settingsFile` is the Windows path of settings.ini (the program's folder by default).
  explicit frmSettings(AppSettings& settings, std::string settingsFile = SettingsFilePath());

  vb::Frame Frame1{*this, "Frame1"};
  vb::Label Label1{*this, "Label1", &Frame1};
  vb::CheckBox chkDoBackup{*this, "chkDoBackup", &Frame1};
  vb::CheckBox chkCleanBackup{*this, "chkCleanBackup", &Frame1};
  vb::Label Label4{*this, "Label4", &Frame1};
  vb::Label Label5{*this, "Label5", &Frame1};
  vb::TextBox txtStringReplacePart_old{*this, "txtStringReplacePart_old", &Frame1};
  vb::Label Label6{*this, "Label6", &Frame1};
  vb::TextBox txtStringReplacePart_new{*this, "txtStringReplacePart_new", &Frame1};
  vb::CheckBox chkUpperCase{*this, "chkUpperCase", &Frame1};

  vb::Frame Frame2{*this, "Frame2"};
  vb::Label Label2{*this, "Label2", &Frame2};
  vb::CheckBox chkReadExifData{*this, "chkReadExifData", &Frame2};
  vb::CheckBox chkExifPrefix{*this, "chkExifPrefix", &Frame2};
  vb::CheckBox chkExifSuffix{*this, "chkExifSuffix", &Frame2};
  vb::CheckBox chkExifUSDate{*this, "chkExifUSDate", &Frame2};
  vb::CheckBox chkExifEuroDate{*this, "chkExifEuroDate", &Frame2};
  vb::Label lblSeparationCharacter{*this, "lblSeparationCharacter", &Frame2};
  vb::TextBox txtExifSeparChar{*this, "txtExifSeparChar", &Frame2};
  vb::PictureBox Picture1{*this, "Picture1", &Frame2};  // decorative; the program sets its picture

  vb::Frame Frame3{*this, "Frame3"};
  vb::Label Label3{*this, "Label3", &Frame3};
  vb::CheckBox chkMP3IDV1Tag{*this, "chkMP3IDV1Tag", &Frame3};
  vb::CheckBox chkMP3IDV2Fallback{*this, "chkMP3IDV2Fallback", &Frame3};
  vb::CheckBox chkMP3Artist{*this, "chkMP3Artist", &Frame3};
  vb::CheckBox chkMP3Album{*this, "chkMP3Album", &Frame3};
  vb::CheckBox chkMP3Track{*this, "chkMP3Track", &Frame3};
  vb::CheckBox chkMP3Title{*this, "chkMP3Title", &Frame3};
  vb::Label lblSeparationCharacter2{*this, "lblSeparationCharacter2", &Frame3};
  vb::TextBox txtID3V1SeparChar{*this, "txtID3V1SeparChar", &Frame3};

  vb::CommandButton cmdCloseSettings{*this, "cmdCloseSettings"};

  // Event handlers.
  void frmSettings_Form_Load();
  void frmSettings_Form_Unload();
  void frmSettings_cmdCloseSettings_Click();
  void frmSettings_chkDoBackup_Click();
  void frmSettings_chkCleanBackup_Click();
  void frmSettings_chkUpperCase_Click();
  void frmSettings_chkMP3Artist_Click();
  void frmSettings_chkMP3Album_Click();
  void frmSettings_chkMP3Track_Click();
  void frmSettings_chkMP3Title_Click();
  void frmSettings_chkMP3IDV2Fallback_Click();
  void frmSettings_chkExifPrefix_Click();
  void frmSettings_chkExifSuffix_Click();
  void frmSettings_chkExifUSDate_Click();
  void frmSettings_chkExifEuroDate_Click();
  void frmSettings_chkReadExifData_Click();
  void frmSettings_chkMP3IDV1Tag_Click();
  void frmSettings_txtStringReplacePart_old_Change();
  void frmSettings_txtStringReplacePart_new_Change();
  void frmSettings_txtID3V1SeparChar_Change();
  void frmSettings_txtExifSeparChar_Change();

  // Reads settings.ini into the record through the controls, so that their handlers apply the
  // pair rules and the enabling of the groups.
  void LoadAppSettings();

 private:
  void Design();
  void Wire();
  void ResetToFresh();
  void SetExifGroupEnabled(bool enabled);
  void SetSongGroupEnabled(bool enabled);
  vb::CheckBox* FlagBox(std::string AppSettings::*field);
  vb::TextBox* TextBoxOf(std::string AppSettings::*field);

  AppSettings& settings_;
  std::string settingsFile_;
};
