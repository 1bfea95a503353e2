// A bare main window: the controls the engine works on, wired as the main window wires them
// (folder list to path box to file list, Timer1 at 300 ms, the image buttons), with no design,
// no pictures and no window. The command line drives the engine through it, as the engine's
// tests do, so that every name comes from the same handlers as in the window.
#pragma once

#include <string>

#include "engine/engine.h"
#include "platform/controls/controls.h"
#include "settings/app_settings.h"

namespace engine {

class BareMainForm : public vb::Form {
 public:
  BareMainForm();

  vb::TextBox txtPath{*this, "txtPath"};
  vb::TextBox txtMasterName{*this, "txtMasterName"};
  vb::TextBox txtCounter{*this, "txtCounter"};
  vb::Label lblExtension{*this, "lblExtension"};
  vb::TextBox txtCustomExtension{*this, "txtCustomExtension"};
  vb::CheckBox chkExtensionOnly{*this, "chkExtensionOnly"};
  vb::CheckBox chkExtensionOriginal{*this, "chkExtensionOriginal"};
  vb::CheckBox chkExtensionCustom{*this, "chkExtensionCustom"};
  vb::CheckBox chkRunFiltering{*this, "chkRunFiltering"};
  vb::ListBox lstCurFileNames{*this, "lstCurFileNames"};
  vb::ListBox lstNewFileNames{*this, "lstNewFileNames"};
  vb::Label lblStatus{*this, "lblStatus"};
  vb::Label lblConfirmCount{*this, "lblConfirmCount"};
  vb::Label lblNrOfFilesInSourceFolder{*this, "lblNrOfFilesInSourceFolder"};
  vb::Label lblNewSourceFolderName{*this, "lblNewSourceFolderName"};
  vb::ProgressBar prgBar1{*this, "prgBar1"};
  vb::DriveListBox drv1{*this, "drv1"};
  vb::DirListBox dir1{*this, "dir1"};
  vb::Image imgThumb{*this, "imgThumb"};
  vb::Frame frmConfirm{*this, "frmConfirm"};
  vb::Image cmdYesButton2{*this, "cmdYesButton2", &frmConfirm};
  vb::Image cmdYesButton{*this, "cmdYesButton", &frmConfirm};
  vb::Image cmdCancelButton2{*this, "cmdCancelButton2", &frmConfirm};
  vb::Image cmdCancelButton{*this, "cmdCancelButton", &frmConfirm};
  vb::Image imgConfirm{*this, "imgConfirm", &frmConfirm};
  vb::Timer Timer1{*this, "Timer1"};
  vb::Image cmdRenameFilesButton2{*this, "cmdRenameFilesButton2"};
  vb::Image cmdRenameSourceFolderButtonSmall{*this, "cmdRenameSourceFolderButtonSmall"};
  vb::Image cmdUndoButton3{*this, "cmdUndoButton3"};
  vb::Image cmdUndoButton2{*this, "cmdUndoButton2"};
  vb::Image cmdUndoButton{*this, "cmdUndoButton"};

  MainControls controls = ControlsOf(*this);
  RenameState state;
  AppSettings settings;
  Engine eng{state, controls, settings};

  // The option handlers of the main window, reduced to the fields the engine reads.
  void UseOriginalExtension();
  void UseCustomExtension(const std::string& text);
  void UseExtensionOnly(const std::string& text);
  void UseFilteringOnly();
  void SetRenameFolder(bool on) { state.RenameFolderChoice = on ? 1 : 0; }

  // Opens a folder the way the folder list does (path box, then the list reload).
  void Open(const std::string& winFolder) { txtPath.SetText(winFolder); }
};

}  // namespace engine
