#include "settings/frm_settings.h"

#include <utility>

frmSettings::frmSettings(AppSettings& settings, std::string settingsFile,
                         std::span<const settings::OptionRow> table)
    : vb::Form("frmSettings"),
      settings_(settings),
      settingsFile_(std::move(settingsFile)),
      table_(table) {
  BindBoxes();
  Design();
  Wire();
}

vb::Frame& frmSettings::FrameOf(settings::OptionGroup group) {
  switch (group) {
    case settings::OptionGroup::General:
      return Frame1;
    case settings::OptionGroup::Picture:
      return Frame2;
    case settings::OptionGroup::Song:
      return Frame3;
  }
  return Frame1;
}

// Each row's box is the member of its name; a row that no member holds gets a box of its own in
// its group's frame. The captions come from the rows.
void frmSettings::BindBoxes() {
  for (const settings::OptionRow& row : table_) {
    if (!row.box) continue;
    const bool flag = row.form == settings::ValueForm::Flag;
    vb::Control* control = FindControl(row.box);
    if (!control) {
      vb::Frame& frame = FrameOf(row.group);
      if (flag) {
        madeBoxes_.push_back(std::make_unique<vb::CheckBox>(*this, row.box, &frame));
      } else {
        madeBoxes_.push_back(std::make_unique<vb::TextBox>(*this, row.box, &frame));
      }
      control = madeBoxes_.back().get();
    }
    vb::Label* label = nullptr;
    if (row.label) {
      label = dynamic_cast<vb::Label*>(FindControl(row.label));
      if (!label) {
        madeBoxes_.push_back(std::make_unique<vb::Label>(*this, row.label, &FrameOf(row.group)));
        label = static_cast<vb::Label*>(madeBoxes_.back().get());
      }
    }
    Box box{&row, dynamic_cast<vb::CheckBox*>(control), dynamic_cast<vb::TextBox*>(control), label};
    if (box.check && row.caption) box.check->SetCaption(row.caption);
    if (box.text && row.caption) {
      // Screen readers name each text box after the label beside it.
      box.text->SetAccessibleName(row.caption);
      if (label) label->SetCaption(row.caption);
    }
    boxes_.push_back(box);
  }
}

void frmSettings::Wire() {
  Load = [this] { frmSettings_Form_Load(); };
  Unload_ = [this] { frmSettings_Form_Unload(); };
  cmdCloseSettings.Click = [this] { frmSettings_cmdCloseSettings_Click(); };
  for (const Box& box : boxes_) {
    const settings::OptionRow& row = *box.row;
    if (box.check) box.check->Click = [this, &row] { frmSettings_chkOption_Click(row); };
    if (box.text) box.text->Change = [this, &row] { frmSettings_txtOption_Change(row); };
  }
}

const frmSettings::Box* frmSettings::BoxOf(std::string AppSettings::*field) const {
  for (const Box& box : boxes_) {
    if (box.row->field == field) return &box;
  }
  return nullptr;
}

vb::Control* frmSettings::OptionBox(std::string AppSettings::*field) const {
  const Box* box = BoxOf(field);
  if (!box) return nullptr;
  if (box->check) return box->check;
  return box->text;
}

void frmSettings::ShowBackupFolder(const std::string& hostPath) {
  const std::string text = "On this computer: " + hostPath;
  lblBackupFolder.SetCaption(text);
  // A long path is cut at the frame's edge; the tip shows it whole.
  lblBackupFolder.SetToolTipText(text);
}

// The window may be shown again after an unload; it then starts as a fresh window would, with
// every box unchecked and every text empty. Handlers stay silent meanwhile, since the linked
// boxes would otherwise never let both partners be unchecked.
void frmSettings::ResetToFresh() {
  for (const Box& box : boxes_) {
    if (box.check) {
      vb::Handler click = std::exchange(box.check->Click, nullptr);
      box.check->SetValue(0);
      box.check->Click = std::move(click);
    } else if (box.text) {
      vb::Handler change = std::exchange(box.text->Change, nullptr);
      box.text->SetText("");
      box.text->Change = std::move(change);
    }
  }
}

void frmSettings::LoadAppSettings() {
  for (const settings::OptionRow& row : table_) {
    const std::string value = settings::ReadOption(row, settingsFile_);
    SetOption(row, value);
    const Box* box = BoxOf(row.field);
    if (!box) continue;
    if (box->check) {
      box->check->SetValue(value == "Yes" ? 1 : 0);
      // A box whose value stays runs no Click, so its dependents are set here as well.
      EnableDependents(row, value == "Yes");
    } else if (box->text) {
      box->text->SetText(value);
    }
  }
}

// The window's own reading of the file is one change for the others: the options that differ
// afterwards are named once each, not at every step of the reset and the load.
void frmSettings::frmSettings_Form_Load() {
  const AppSettings before = settings_;
  std::function<void(const settings::OptionRow&)> changed = std::exchange(OptionChanged, nullptr);
  ResetToFresh();
  // The unchecked boxes that enable others grey them, as their clicks would.
  for (const Box& box : boxes_) {
    if (box.check && EnablesOthers(*box.row)) frmSettings_chkOption_Click(*box.row);
  }
  LoadAppSettings();
  OptionChanged = std::move(changed);
  if (!OptionChanged) return;
  for (const settings::OptionRow& row : table_) {
    if (before.*row.field != settings_.*row.field) OptionChanged(row);
  }
}

void frmSettings::frmSettings_Form_Unload() {
  ::SaveAppSettings(settings_, settingsFile_, table_);
}

void frmSettings::frmSettings_cmdCloseSettings_Click() {
  Unload();
}

bool frmSettings::EnablesOthers(const settings::OptionRow& row) const {
  for (const settings::OptionRow& other : table_) {
    if (other.enabledBy == row.field) return true;
  }
  return false;
}

void frmSettings::EnableDependents(const settings::OptionRow& enabler, bool enabled) {
  for (const Box& box : boxes_) {
    if (box.row->enabledBy != enabler.field) continue;
    if (box.check) box.check->SetEnabled(enabled);
    if (box.text) box.text->SetEnabled(enabled);
    if (box.label) box.label->SetEnabled(enabled);
  }
}

void frmSettings::SetOption(const settings::OptionRow& row, const std::string& value) {
  if (settings_.*row.field == value) return;
  settings_.*row.field = value;
  if (OptionChanged) OptionChanged(row);
}
