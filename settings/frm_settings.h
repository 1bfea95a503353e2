// The settings window: its boxes mirror the options of the option table one to one and every
// click or edit writes straight into the record. Loading the window reads settings.ini into the
// record and the boxes; unloading it writes the record back.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/controls/control.h"
#include "platform/controls/controls.h"
#include "settings/app_settings.h"

class frmSettings : public vb::Form {
 public:
  // `settingsFile` is the Windows path of settings.ini (the program's folder by default).
  // `table` is the program's option table; each of its rows has a box here, the member of
  // that name below or, for a row whose box no member holds, one the window makes in the row's
  // frame (its place then comes from the layout, by name, through OptionBox).
  explicit frmSettings(AppSettings& settings, std::string settingsFile = SettingsFilePath(),
                       std::span<const settings::OptionRow> table = settings::OptionTable());

  vb::Frame Frame1{*this, "Frame1"};
  vb::Label Label1{*this, "Label1", &Frame1};
  vb::CheckBox chkDoBackup{*this, "chkDoBackup", &Frame1};
  vb::CheckBox chkCleanBackup{*this, "chkCleanBackup", &Frame1};
  // The backup folder of the caption above as a path of this computer (ShowBackupFolder).
  vb::Label lblBackupFolder{*this, "lblBackupFolder", &Frame1};
  vb::Label Label4{*this, "Label4", &Frame1};
  vb::Label Label5{*this, "Label5", &Frame1};
  vb::TextBox txtStringReplacePart_old{*this, "txtStringReplacePart_old", &Frame1};
  vb::Label Label6{*this, "Label6", &Frame1};
  vb::TextBox txtStringReplacePart_new{*this, "txtStringReplacePart_new", &Frame1};
  vb::CheckBox chkUpperCase{*this, "chkUpperCase", &Frame1};
  vb::CheckBox chkNaturalOrder{*this, "chkNaturalOrder", &Frame1};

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

  // The one notification of a change: after a box has changed an option of the record, the
  // window names the option's row here. The main window and the engine read it; nothing else of
  // the window is theirs to look at.
  std::function<void(const settings::OptionRow&)> OptionChanged;

  // Event handlers. Every box of an option runs the same handler with its row.
  void frmSettings_Form_Load();
  void frmSettings_Form_Unload();
  void frmSettings_cmdCloseSettings_Click();
  void frmSettings_chkOption_Click(const settings::OptionRow& row);
  void frmSettings_txtOption_Change(const settings::OptionRow& row);

  // Reads settings.ini into the record through the controls, so that their handlers apply the
  // pair rules and the enabling of the groups.
  void LoadAppSettings();

  // Names the backup folder, which the captions give as a Windows path, by its `hostPath`.
  void ShowBackupFolder(const std::string& hostPath);

  // The control that shows the option of `field` (a check box or a text box), or null.
  vb::Control* OptionBox(std::string AppSettings::*field) const;

 private:
  struct Box {
    const settings::OptionRow* row;
    vb::CheckBox* check;  // a flag's box
    vb::TextBox* text;    // a text's box
    vb::Label* label;     // the label beside a text box, or null
  };

  void Design();
  void BindBoxes();
  void Wire();
  void ResetToFresh();
  bool EnablesOthers(const settings::OptionRow& row) const;
  void EnableDependents(const settings::OptionRow& enabler, bool enabled);
  void SetOption(const settings::OptionRow& row, const std::string& value);
  const Box* BoxOf(std::string AppSettings::*field) const;
  vb::Frame& FrameOf(settings::OptionGroup group);

  AppSettings& settings_;
  std::string settingsFile_;
  std::span<const settings::OptionRow> table_;
  std::vector<Box> boxes_;
  // The boxes of rows that no member holds.
  std::vector<std::unique_ptr<vb::Control>> madeBoxes_;
};
