// The skin: the rounded window region, the drag by the window body, the hover images and the
// window's own image buttons.
#include <cmath>

#include "app/frm_main.h"
#include "engine/rename_command.h"
#include "platform/controls/ui_services.h"
#include "platform/windows/window_functions.h"

namespace app {

namespace {

// Twips to whole pixels, halves to the even neighbour (162.5 gives 162).
int ToPixels(int twips, int twipsPerPixel) {
  return static_cast<int>(std::nearbyint(static_cast<double>(twips) / twipsPerPixel));
}

}  // namespace

win::HRGN frmMain::BuildWindowRegion() {
  const win::HRGN a = win::CreateRectRgn(0, 0, 0, 0);
  const win::HRGN b = win::CreateRectRgn(0, 0, 0, 0);
  const int x = vb::Screen::TwipsPerPixelX();
  const int y = vb::Screen::TwipsPerPixelY();
  const win::HRGN r =
      win::CreateRoundRectRgn(ToPixels(0, x), ToPixels(0, y), ToPixels(11700, x), ToPixels(9900, y),
                              ToPixels(1950, x), ToPixels(1950, y));
  win::CombineRgn(b, a, 0, win::RGN_COPY);
  win::CombineRgn(a, b, r, win::RGN_OR);
  win::DeleteObject(r);
  // The intermediate copy is freed too, so that no region handle outlives the call.
  win::DeleteObject(b);
  return a;
}

void frmMain::Restore(vb::Image& normal, vb::Image& hover) {
  normal.SetVisible(true);
  hover.SetVisible(false);
}

void frmMain::SwapIn(vb::Image& normal, vb::Image& hover) {
  normal.SetVisible(false);
  hover.SetVisible(true);
}

// The folder button comes back only where the mode shows it and no folder choice is made.
bool frmMain::FolderPairMayShow() const {
  return state_.RenameFolderChoice == 0 && chkExtensionOnly.Value() == 0 &&
         chkRunFiltering.Value() == 0;
}

void frmMain::frmMain_Form_MouseDown() {
  win::ReleaseCapture();
  win::SendMessageA(hWnd(), win::WM_NCLBUTTONDOWN, win::HTCAPTION, 0);
}

void frmMain::frmMain_Form_MouseMove() {
  Restore(cmdMinButton, cmdMinButton2);
  Restore(cmdCloseButton, cmdCloseButton2);
  Restore(cmdAboutButton, cmdAboutButton2);
  Restore(cmdHelpButton, cmdHelpButton2);
  Restore(cmdSettingsButton, cmdSettingsButton2);
  Restore(cmdRenameFilesButton, cmdRenameFilesButton2);
  if (FolderPairMayShow()) Restore(cmdRenameSourceFolderButton, cmdRenameSourceFolderButton2);
  Restore(cmdUndoButton, cmdUndoButton2);
}

void frmMain::frmMain_cmdSettingsButton_MouseMove() {
  SwapIn(cmdSettingsButton, cmdSettingsButton2);
  Restore(cmdHelpButton, cmdHelpButton2);
}

void frmMain::frmMain_cmdHelpButton_MouseMove() {
  SwapIn(cmdHelpButton, cmdHelpButton2);
  Restore(cmdSettingsButton, cmdSettingsButton2);
  Restore(cmdAboutButton, cmdAboutButton2);
}

void frmMain::frmMain_cmdAboutButton_MouseMove() {
  SwapIn(cmdAboutButton, cmdAboutButton2);
  Restore(cmdHelpButton, cmdHelpButton2);
}

void frmMain::frmMain_cmdMinButton_MouseMove() {
  SwapIn(cmdMinButton, cmdMinButton2);
  Restore(cmdCloseButton, cmdCloseButton2);
}

void frmMain::frmMain_cmdCloseButton_MouseMove() {
  SwapIn(cmdCloseButton, cmdCloseButton2);
  Restore(cmdMinButton, cmdMinButton2);
}

void frmMain::frmMain_cmdRenameFilesButton_MouseMove() {
  SwapIn(cmdRenameFilesButton, cmdRenameFilesButton2);
  if (FolderPairMayShow()) Restore(cmdRenameSourceFolderButton, cmdRenameSourceFolderButton2);
}

void frmMain::frmMain_cmdRenameSourceFolderButton_MouseMove() {
  SwapIn(cmdRenameSourceFolderButton, cmdRenameSourceFolderButton2);
  if (state_.RenameFolderChoice == 0) Restore(cmdRenameFilesButton, cmdRenameFilesButton2);
}

void frmMain::frmMain_cmdUndoButton_MouseMove() {
  SwapIn(cmdUndoButton, cmdUndoButton2);
}

void frmMain::frmMain_cmdYesButton_MouseMove() {
  SwapIn(cmdYesButton, cmdYesButton2);
}

void frmMain::frmMain_cmdCancelButton_MouseMove() {
  SwapIn(cmdCancelButton, cmdCancelButton2);
}

void frmMain::frmMain_imgConfirm_MouseMove() {
  engine::frmMain_imgConfirm_MouseMove(engine_);
}

void frmMain::frmMain_Label1_MouseMove() {
  Restore(cmdYesButton, cmdYesButton2);
  Restore(cmdCancelButton, cmdCancelButton2);
}

void frmMain::frmMain_lblStatus_MouseMove() {
  Restore(cmdRenameFilesButton, cmdRenameFilesButton2);
  Restore(cmdUndoButton, cmdUndoButton2);
}

void frmMain::frmMain_imgThumb_MouseMove() {
  Restore(cmdUndoButton, cmdUndoButton2);
}

void frmMain::frmMain_cmdSettingsButton2_Click() {
  Restore(cmdSettingsButton, cmdSettingsButton2);
  if (links_.showSettings) links_.showSettings();
}

void frmMain::frmMain_cmdHelpButton2_Click() {
  Restore(cmdHelpButton, cmdHelpButton2);
  if (links_.showHelp) links_.showHelp();
}

void frmMain::frmMain_cmdAboutButton2_Click() {
  Restore(cmdAboutButton, cmdAboutButton2);
  if (links_.showAbout) links_.showAbout();
}

void frmMain::frmMain_cmdMinButton2_Click() {
  Restore(cmdMinButton, cmdMinButton2);
  SetWindowState(1);
}

void frmMain::frmMain_cmdCloseButton2_Click() {
  Restore(cmdCloseButton, cmdCloseButton2);
  Unload();
}

void frmMain::frmMain_cmdRenameSourceFolderButton2_Click() {
  // The choice decides what Yes renames, so it stays as the preview showed it.
  if (state_.ConfirmState != 0) return;
  state_.RenameFolderChoice = 1;
  cmdRenameSourceFolderButton.SetVisible(false);
  cmdRenameSourceFolderButton2.SetVisible(false);
  cmdRenameSourceFolderButtonSmall.SetVisible(true);
  UpdateNewFolderLabel();
}

void frmMain::frmMain_cmdRenameSourceFolderButtonSmall_Click() {
  if (state_.ConfirmState != 0) return;
  state_.RenameFolderChoice = 0;
  cmdRenameSourceFolderButtonSmall.SetVisible(false);
  Restore(cmdRenameSourceFolderButton, cmdRenameSourceFolderButton2);
  UpdateNewFolderLabel();
}

}  // namespace app
