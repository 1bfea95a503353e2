// The extension modes, the filtering-only mode and the boxes of the master name, the counter and
// the custom extension. Setting a box's text or a check box's value runs that control's own
// handler at once, nested; the actions below rely on it, as the window always has.
#include "app/frm_main.h"
#include "app/look.h"
#include "engine/compose_name.h"
#include "engine/option_changed.h"

namespace app {

void frmMain::SetTextBoxActive(vb::TextBox& box, bool active) {
  box.SetEnabled(active);
  box.SetBackColor(active ? kWhite : kButtonFace);
}

void frmMain::OriginalAction(bool pressVariant) {
  if (!pressVariant) {
    chkExtensionOriginal.SetValue(1);
    chkExtensionCustom.SetValue(0);
  }
  state_.KeepOriginalExtension = true;
  lblExtension.SetCaption(state_.ExtensionPart);
  txtCustomExtension.SetEnabled(false);
  txtCustomExtension.SetText("");
  txtCustomExtension.SetBackColor(kButtonFace);
  txtMasterName.SetBackColor(kWhite);
  txtMasterName.SetVisible(true);
  txtCounter.SetVisible(true);
  txtCounter.SetBackColor(kWhite);
  txtCounter.SetText("0");
  lblStartCounter.SetVisible(true);
  lblNewMasterName.SetVisible(true);
  lblExtension.SetVisible(false);
  state_.ExtensionOnlyMode = false;
  // The button shares its place with the mark of a chosen folder rename; over the mark it would
  // say the folder keeps its name while Yes renames it.
  cmdRenameSourceFolderButton.SetVisible(state_.RenameFolderChoice == 0);
  cmdRenameSourceFolderButton2.SetVisible(false);
  chkExtensionOnly.SetValue(0);
  if (pressVariant) {
    chkExtensionOriginal.SetValue(1);
    chkExtensionCustom.SetValue(0);
  }
}

void frmMain::CustomPressAction() {
  state_.KeepOriginalExtension = false;
  state_.ExtensionPart = "." + txtCustomExtension.Text();
  lblExtension.SetCaption(state_.ExtensionPart);
  lblExtension.SetVisible(chkExtensionOnly.Value() == 0);
  txtCustomExtension.SetText("");
  SetTextBoxActive(txtCustomExtension, true);
  chkExtensionCustom.SetValue(1);
  chkExtensionOriginal.SetValue(0);
}

void frmMain::CustomReleaseAction() {
  chkExtensionCustom.SetValue(1);
  chkExtensionOriginal.SetValue(0);
  state_.KeepOriginalExtension = false;
  state_.ExtensionPart = "." + txtCustomExtension.Text();
  lblExtension.SetCaption(state_.ExtensionPart);
  SetTextBoxActive(txtCustomExtension, true);
}

void frmMain::ExtensionOnlyAction() {
  txtMasterName.SetVisible(false);
  txtCounter.SetVisible(false);
  lblStartCounter.SetVisible(false);
  lblNewMasterName.SetVisible(false);
  lblExtension.SetVisible(false);
  txtCounter.SetText("0");
  state_.ExtensionOnlyMode = true;
  txtMasterName.SetText("");
  state_.RenameFolderChoice = 0;
  cmdRenameSourceFolderButton.SetVisible(false);
  cmdRenameSourceFolderButton2.SetVisible(false);
  cmdRenameSourceFolderButtonSmall.SetVisible(false);
  state_.KeepOriginalExtension = false;
  state_.ExtensionPart = "." + txtCustomExtension.Text();
  lblExtension.SetCaption(state_.ExtensionPart);
  txtCustomExtension.SetText("");
  SetTextBoxActive(txtCustomExtension, true);
  chkExtensionCustom.SetValue(1);
  chkExtensionOriginal.SetValue(0);
  UpdateNewFolderLabel();
}

void frmMain::KeepPressedBoxChecked(vb::CheckBox& box) {
  if (pressedBox_ != &box || box.Value() != 0) return;
  pressedBox_ = nullptr;
  box.SetValue(1);
}

void frmMain::frmMain_chkExtensionOriginal_MouseDown() {
  pressedBox_ = &chkExtensionOriginal;
  OriginalAction(true);
}

void frmMain::frmMain_chkExtensionOriginal_MouseUp() {
  pressedBox_ = nullptr;
  OriginalAction(false);
}

void frmMain::frmMain_lblExtensionOriginal_Click() {
  OriginalAction(true);
  OriginalAction(true);
}

void frmMain::frmMain_chkExtensionCustom_MouseDown() {
  pressedBox_ = &chkExtensionCustom;
  CustomPressAction();
}

void frmMain::frmMain_chkExtensionCustom_MouseUp() {
  pressedBox_ = nullptr;
  CustomReleaseAction();
}

void frmMain::frmMain_lblExtensionCustom_Click() {
  CustomPressAction();
}

void frmMain::frmMain_chkExtensionOnly_MouseDown() {
  pressedBox_ = &chkExtensionOnly;
  chkExtensionOnly.SetValue(1);
}

void frmMain::frmMain_chkExtensionOnly_MouseUp() {
  pressedBox_ = nullptr;
  chkExtensionOnly.SetValue(1);
}

void frmMain::frmMain_chkExtensionOnly_Click() {
  ExtensionOnlyAction();
  KeepPressedBoxChecked(chkExtensionOnly);
}

void frmMain::frmMain_chkRunFiltering_Click() {
  vb::Control* const hidden[] = {
      &lblNewMasterName,
      &txtMasterName,
      &txtCounter,
      &lblStartCounter,
      &lblExtension,
      &cmdRenameSourceFolderButton,
      &cmdRenameSourceFolderButtonSmall,
      &lblExtensionOnly,
      &chkExtensionOnly,
      &lblExtensionChkBox,
      &chkExtensionOriginal,
      &lblExtensionOriginal,
      &chkExtensionCustom,
      &lblExtensionCustom,
      &txtCustomExtension,
  };
  if (chkRunFiltering.Value() == 1) {
    state_.FilterOnlyMode = true;
    state_.KeepOriginalExtension = false;
    state_.ExtensionOnlyMode = false;
    state_.RenameFolderChoice = 0;
    txtMasterName.SetText("");
    txtCounter.SetText("0");
    for (vb::Control* c : hidden) c->SetVisible(false);
    chkExtensionOnly.SetValue(0);
    chkExtensionOriginal.SetValue(1);
    chkExtensionCustom.SetValue(0);
    // Clearing chkExtensionOnly may have run the extension-only action.
    state_.ExtensionOnlyMode = false;
    state_.KeepOriginalExtension = false;
    UpdateNewFolderLabel();
    return;
  }
  state_.FilterOnlyMode = false;
  // The folder-choice mark stays hidden: the choice is 0 again.
  for (vb::Control* c : hidden) {
    if (c != &cmdRenameSourceFolderButtonSmall) c->SetVisible(true);
  }
  txtMasterName.SetText("");
  txtCounter.SetText("0");
  state_.RenameFolderChoice = 0;
  chkExtensionOnly.SetValue(0);
  UpdateNewFolderLabel();
  OriginalAction(true);
}

void frmMain::UpdateNewFolderLabel() {
  if (state_.RenameFolderChoice == 1) {
    lblNewSourceFolderName.SetCaption(engine::NewFolderName(txtMasterName.Text()));
    return;
  }
  lblNewSourceFolderName.SetCaption("Option Not Selected");
}

void frmMain::frmMain_txtMasterName_Change() {
  UpdateNewFolderLabel();
}

void frmMain::frmMain_txtCustomExtension_Change() {
  chkExtensionCustom.SetValue(1);
  chkExtensionOriginal.SetValue(0);
  // The command line keeps the extension by the same rule.
  const std::string kept = engine::CustomExtensionText(txtCustomExtension.Text());
  if (kept != txtCustomExtension.Text()) txtCustomExtension.SetText(kept);
  state_.ExtensionPart = "." + txtCustomExtension.Text();
  lblExtension.SetCaption(state_.ExtensionPart);
}

void frmMain::frmMain_txtCounter_Change() {
  const std::string text = txtCounter.Text();
  state_.CounterBase = engine::LeadingNumber(text);
  if (!engine::IsCounterText(text)) {
    state_.CounterBase = 0;
    txtCounter.SetText("");
  }
}

void frmMain::frmMain_frmSettings_OptionChanged(const settings::OptionRow& row) {
  engine::OptionChanged(engine_, row);
}

}  // namespace app
