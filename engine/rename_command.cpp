#include "engine/rename_command.h"

#include <algorithm>
#include <array>

#include "engine/compose_name.h"
#include "engine/engine.h"
#include "engine/file_list.h"
#include "engine/folder_listing.h"
#include "engine/folder_pass.h"
#include "engine/folder_paths.h"
#include "engine/journal_recovery.h"
#include "engine/rename_pass.h"
#include "engine/rename_plan.h"
#include "engine/source_folder_plan.h"
#include "platform/controls/ui_services.h"
#include "platform/files/files.h"
#include "platform/files/state_files.h"

namespace engine {
namespace {

// The twelve input controls, in the order of their entries in SavedEnabled.
std::array<vb::Control*, 12> InputControls(MainControls& ui) {
  return {&ui.txtMasterName,
          &ui.chkExtensionOnly,
          &ui.txtCounter,
          &ui.chkExtensionOriginal,
          &ui.chkExtensionCustom,
          &ui.txtCustomExtension,
          &ui.txtPath,
          &ui.drv1,
          &ui.dir1,
          &ui.imgThumb,
          &ui.lstCurFileNames,
          &ui.chkRunFiltering};
}

void Refuse(Engine& e, const char* text) {
  Inform(text);
  EndConfirmation(e);
  ResetAfterCommand(e);
}

// A master name holding a character that no name may hold cannot make a single usable name.
bool UsableMasterName(const std::string& master) {
  return win::IsValidName(master + "0");
}

// The custom extension must make usable names of its own. Without one every stored name would
// lose its extension ("file_1." is stored as "file_1"); one holding a character that no name may
// hold ("a/b") would leave every file with its old name.
bool UsableExtension(const std::string& extension) {
  return !StoredName("." + extension).empty() && win::IsValidName("0." + extension);
}

void ShowPair(vb::Image& plain, vb::Image& highlighted, bool plainShown) {
  plain.SetVisible(plainShown);
  highlighted.SetVisible(!plainShown);
}

// What the preview pass composed: how many new names, and how many of them fit in a folder.
struct PreviewCount {
  int64_t composed = 0;
  int64_t fitting = 0;
};

// What the list of new names says of an entry that is not renamed: one kept against the options
// "keeps its name", as the counts and the final report say; the others are what they are.
std::string KeptNote(const PassEntry& entry) {
  switch (entry.outcome) {
    case EntryOutcome::Rename:
      return {};
    case EntryOutcome::Unchanged:
      return "Unchanged: the new name is the current one";
    case EntryOutcome::Excluded:
      return "Excluded: selected in the list of current names";
    default:
      return std::string("Keeps its name: ") + OutcomeReason(entry.outcome);
  }
}

// A folder that keeps its name is shown as a file that keeps its name is: under the name it
// will have, grey, with the reason; the count says it too.
void ShowFolderPlan(Engine& e) {
  const FolderRenamePlan& plan = e.state.Pass.folderRename;
  if (!plan.asked || plan.outcome == EntryOutcome::Rename) return;
  MainControls& ui = e.ui;
  const std::string folder = RealFolderPath(e.state.SourceFolder);
  const std::string parent = ParentFolder(folder);
  ui.lblNewSourceFolderName.SetCaption(
      parent.empty() ? DisplayFolder(folder)
                     : folder.substr(parent.size(), folder.size() - parent.size() - 1));
  ui.lblNewSourceFolderName.SetEnabled(false);
  ui.lblNewSourceFolderName.SetToolTipText("Keeps its name: " + plan.reason);
  // Its picture says the folder will be renamed.
  ui.cmdRenameSourceFolderButtonSmall.SetVisible(false);
  ui.lblConfirmCount.SetToolTipText(ui.lblConfirmCount.Caption() +
                                    "\nThe source folder keeps its name: " + plan.reason);
}

// The folder's new name as the option shows it when no confirmation is shown.
void ShowFolderOption(Engine& e) {
  vb::Label& label = e.ui.lblNewSourceFolderName;
  label.SetEnabled(true);
  label.SetToolTipText("");
  // The mark stands while the choice is 1, as the option handlers keep it.
  if (e.state.RenameFolderChoice != 1) return;
  label.SetCaption(NewFolderName(e.ui.txtMasterName.Text()));
  e.ui.cmdRenameSourceFolderButtonSmall.SetVisible(true);
}

// Takes the folder's listing (the list's own while the folder is unchanged), counts the selected
// entries among those the walk reaches, makes the pass and shows it: each entry under the name it
// will have.
PreviewCount PreviewPass(Engine& e) {
  RenameState& st = e.state;
  MainControls& ui = e.ui;
  const FolderListing& folder = ListingOf(st.Listing, st.SourceFolder, FileOrderOf(e.settings));
  const int64_t steps = std::min<int64_t>(st.FileCount, int64_t(folder.files.size()));
  PreviewCount count;

  st.WorkName = ui.txtMasterName.Text();
  st.ExcludedCount = 0;
  for (int64_t pos = 1; pos <= steps; ++pos)
    if (ui.lstCurFileNames.Selected(static_cast<int>(pos - 1))) ++st.ExcludedCount;
  st.Pass = MakeFolderPass(e, folder);
  for (const PassEntry& entry : st.Pass.entries) {
    if (st.ListsShown) ui.lstNewFileNames.AddItem(entry.ShownView(), KeptNote(entry));
    if (entry.excluded) continue;
    ++count.composed;
    if (entry.name.size() <= win::kMaxNameBytes) ++count.fitting;
  }
  return count;
}

// The first phase; false when the command was refused.
bool FirstPhase(Engine& e) {
  RenameState& st = e.state;
  MainControls& ui = e.ui;
  st.ConfirmState = 3;
  st.BlinkOn = true;
  const auto inputs = InputControls(ui);
  for (std::size_t i = 0; i < inputs.size(); ++i) st.SavedEnabled[i] = inputs[i]->Enabled();
  for (vb::Control* control : inputs) control->SetEnabled(false);

  st.WorkName = ui.txtMasterName.Text();
  st.SourceFolder = ui.txtPath.Text() + "\\";
  if (IsRefusedSourceFolder(st.SourceFolder)) {
    Refuse(e, "Windows System Folder/Files - Not Allowed!");
    return false;
  }
  const bool masterNameMode = !st.ExtensionOnlyMode && !st.FilterOnlyMode;
  if (st.WorkName.empty() && masterNameMode) {
    Refuse(e, "Enter Valid File Name!");
    return false;
  }
  const bool customExtension =
      st.ExtensionOnlyMode || (masterNameMode && !st.KeepOriginalExtension);
  if (customExtension && !UsableExtension(ui.txtCustomExtension.Text())) {
    Refuse(e, "Enter Valid Extension!");
    return false;
  }
  if (masterNameMode && !UsableMasterName(st.WorkName)) {
    Refuse(e, "Invalid Master Name!");
    return false;
  }
  if (st.FileCount == 0) {
    Refuse(e, "No Files To Rename!");
    return false;
  }
  // The preview writes nothing; it only looks whether another pass runs or waits.
  if (win::StateLock lock(kJournalLockName, win::StateLock::Use::ToLook);
      !MayStartJournaledPass(lock, kJournalNotWritten)) {
    EndConfirmation(e);
    ResetAfterCommand(e);
    return false;
  }
  st.FilePos = 0;
  st.CounterOffset = 0;
  ui.lstNewFileNames.Clear();
  ui.lblStatus.SetCaption("Creating Preview List...");
  Repaint(e);
  CounterSetup(e);
  st.ProgressStep = 100.0 / double(st.FileCount);
  st.PreviewSettings = e.settings;
  const PreviewCount count = PreviewPass(e);
  if (st.RenameFolderChoice == 1)
    st.Pass.folderRename =
        PlanFolderRename(RealFolderPath(st.SourceFolder), NewFolderName(st.WorkName));
  // A master name so long that every name it makes passes the longest name a folder holds.
  if (masterNameMode && count.composed > 0 && count.fitting == 0) {
    (void)ui.prgBar1.SetValue(0);
    ui.lblStatus.SetCaption("Ready...");
    Refuse(e, "Invalid Master Name!");
    return false;
  }

  ui.lblStatus.SetCaption("Ready...");
  Repaint(e);
  (void)ui.prgBar1.SetValue(0);
  ui.lblStatus.SetVisible(false);
  ui.lblConfirmCount.SetCaption(ConfirmCountText(st.Pass));
  // A count too long for the line can still be read whole.
  ui.lblConfirmCount.SetToolTipText(ui.lblConfirmCount.Caption());
  ShowFolderPlan(e);
  ui.lblConfirmCount.SetVisible(true);
  // The new names start where the user left the current names.
  ui.lstNewFileNames.SetTopIndex(ui.lstCurFileNames.TopIndex());
  ui.frmConfirm.SetVisible(true);
  vb::Beep();
  return true;
}

void CloseConfirmation(Engine& e) {
  e.ui.lstNewFileNames.Clear();
  e.ui.frmConfirm.SetVisible(false);
  EndConfirmation(e);
}

}  // namespace

// "Kept" means what the final report means by it: the files kept against what the options asked
// for. A file whose new name is its own and a file left out are neither renamed nor kept, and are
// counted apart, so that the counts add up to the list. The line is short: it has the width of
// the status line.
std::string ConfirmCountText(const FolderPass& pass) {
  std::string text =
      std::to_string(pass.Renamed()) + " To Rename, " + std::to_string(pass.Kept()) + " Kept";
  if (const int64_t unchanged = pass.Count(EntryOutcome::Unchanged); unchanged > 0)
    text += ", " + std::to_string(unchanged) + " Unchanged";
  if (const int64_t excluded = pass.Count(EntryOutcome::Excluded); excluded > 0)
    text += ", " + std::to_string(excluded) + " Excluded";
  const FolderRenamePlan& folder = pass.folderRename;
  if (folder.asked && folder.outcome != EntryOutcome::Rename) text += ", Folder Kept";
  return text;
}

void Repaint(Engine& e) {
  e.ui.form.Refresh();
  vb::Ui().FlushRepaints();
}

void Inform(const std::string& text) {
  vb::MsgBox(text, vb::vbOKOnly + vb::vbExclamation, kInfoTitle);
}

void frmMain_cmdRenameFilesButton2_Click(Engine& e) {
  RenameState& st = e.state;
  if (st.ConfirmState == 0 && !FirstPhase(e)) return;
  switch (st.ConfirmState) {
    case 1: {
      CloseConfirmation(e);
      Engine confirmed{st, e.ui, st.PreviewSettings};
      RunRename(confirmed);
      break;
    }
    case 2:
      CloseConfirmation(e);
      ResetAfterCommand(e);
      break;
    default:
      break;
  }
}

void frmMain_cmdYesButton2_Click(Engine& e) {
  ShowPair(e.ui.cmdYesButton, e.ui.cmdYesButton2, true);
  e.state.ConfirmState = 1;
}

void frmMain_cmdCancelButton2_Click(Engine& e) {
  ShowPair(e.ui.cmdCancelButton, e.ui.cmdCancelButton2, true);
  e.state.ConfirmState = 2;
}

void frmMain_Timer1_Timer(Engine& e) {
  RenameState& st = e.state;
  if (st.ConfirmState != 0) frmMain_cmdRenameFilesButton2_Click(e);
  if (!st.BlinkOn) return;
  st.BlinkPhase = !st.BlinkPhase;
  ShowPair(e.ui.cmdYesButton, e.ui.cmdYesButton2, st.BlinkPhase);
  ShowPair(e.ui.cmdCancelButton, e.ui.cmdCancelButton2, st.BlinkPhase);
}

void frmMain_imgConfirm_MouseMove(Engine& e) {
  ShowPair(e.ui.cmdYesButton, e.ui.cmdYesButton2, true);
  ShowPair(e.ui.cmdCancelButton, e.ui.cmdCancelButton2, true);
  e.state.BlinkOn = false;
}

void frmMain_lstNewFileNames_Scroll(Engine& e) {
  if (e.state.ConfirmState == 0) return;
  e.ui.lstCurFileNames.SetTopIndex(e.ui.lstNewFileNames.TopIndex());
}

void EndConfirmation(Engine& e) {
  RenameState& st = e.state;
  const auto inputs = InputControls(e.ui);
  for (std::size_t i = 0; i < inputs.size(); ++i) inputs[i]->SetEnabled(st.SavedEnabled[i]);
  st.ConfirmState = 0;
  st.BlinkOn = false;
  e.ui.lblConfirmCount.SetVisible(false);
  e.ui.lblStatus.SetVisible(true);
  ShowFolderOption(e);
}

void ResetAfterCommand(Engine& e) {
  e.ui.txtCounter.SetText("0");
  e.state.CounterOffset = 0;
  LoadFileList(e);
}

}  // namespace engine
