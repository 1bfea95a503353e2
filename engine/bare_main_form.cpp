#include "engine/bare_main_form.h"

#include "engine/compose_name.h"
#include "engine/file_list.h"
#include "engine/rename_command.h"
#include "engine/undo.h"

namespace engine {

BareMainForm::BareMainForm() : vb::Form("frmMain") {
  lstCurFileNames.SetMultiSelect(2);
  txtCounter.SetText("0");
  lblExtension.SetCaption(".xxxx");
  lblStatus.SetCaption("Ready...");
  lblConfirmCount.SetVisible(false);
  chkExtensionOriginal.SetValue(1);
  frmConfirm.SetVisible(false);
  cmdYesButton2.SetVisible(false);
  cmdCancelButton2.SetVisible(false);
  cmdUndoButton3.SetVisible(true);

  txtPath.Change = [this] { LoadFileList(eng); };
  dir1.Change = [this] { txtPath.SetText(dir1.Path()); };
  cmdRenameFilesButton2.Click = [this] { frmMain_cmdRenameFilesButton2_Click(eng); };
  cmdYesButton2.Click = [this] { frmMain_cmdYesButton2_Click(eng); };
  cmdCancelButton2.Click = [this] { frmMain_cmdCancelButton2_Click(eng); };
  cmdUndoButton2.Click = [this] { frmMain_cmdUndoButton2_Click(eng); };
  lstNewFileNames.Scroll = [this] { frmMain_lstNewFileNames_Scroll(eng); };
  imgConfirm.MouseMove = [this](int, int, float, float) { frmMain_imgConfirm_MouseMove(eng); };
  // Pointing at a plain image swaps in its highlighted twin, which takes the click.
  cmdYesButton.MouseMove = [this](int, int, float, float) {
    cmdYesButton2.SetVisible(true);
    cmdYesButton.SetVisible(false);
  };
  cmdCancelButton.MouseMove = [this](int, int, float, float) {
    cmdCancelButton2.SetVisible(true);
    cmdCancelButton.SetVisible(false);
  };
  Timer1.Timer_ = [this] { frmMain_Timer1_Timer(eng); };
  Timer1.SetInterval(300);
  Show();
}

void BareMainForm::UseOriginalExtension() {
  state.KeepOriginalExtension = true;
  state.ExtensionOnlyMode = false;
  state.FilterOnlyMode = false;
}

void BareMainForm::UseCustomExtension(const std::string& text) {
  txtCustomExtension.SetText(CustomExtensionText(text));
  state.KeepOriginalExtension = false;
  state.ExtensionPart = "." + txtCustomExtension.Text();
  lblExtension.SetCaption(state.ExtensionPart);
}

void BareMainForm::UseExtensionOnly(const std::string& text) {
  UseCustomExtension(text);
  state.ExtensionOnlyMode = true;
  state.RenameFolderChoice = 0;
  txtMasterName.SetText("");
}

void BareMainForm::UseFilteringOnly() {
  state.FilterOnlyMode = true;
  state.KeepOriginalExtension = false;
  state.ExtensionOnlyMode = false;
  state.RenameFolderChoice = 0;
  txtMasterName.SetText("");
  chkRunFiltering.SetValue(1);
}

}  // namespace engine
