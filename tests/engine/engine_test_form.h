// A bare main window for the engine's tests: the controls the engine works on, wired as the
// main window wires them (folder list to path box to file list, Timer1 at 300 ms, the image
// buttons), in a sandboxed drive table with the recording UI and its manual clock.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/controls/controls.h"
#include "platform/controls/ui_services.h"
#include "settings/app_settings.h"

namespace engine_test {

// A temporary c: drive and c:\windows folder, removed again at the end.
class Sandbox {
 public:
  Sandbox();
  ~Sandbox();
  // Host path of a Windows path below c:\ ("photos\trip\a.jpg"), or below c:\windows\.
  std::filesystem::path Host(const std::string& relative) const;
  std::filesystem::path WindowsHost(const std::string& relative) const;
  // Where the Trash keeps an entry moved there under `name`.
  std::filesystem::path TrashHost(const std::string& name) const;
  void MakeFile(const std::string& relative, const std::string& content = "");
  void MakeFolder(const std::string& relative);
  // Names in a host folder, sorted; folders end in "/".
  std::vector<std::string> Names(const std::string& relative) const;
  std::filesystem::path Root() const { return root_; }

 private:
  std::filesystem::path root_;
};

// The whole content of a host file; empty when it cannot be read.
std::string Content(const std::filesystem::path& path);

class TestMainForm : public vb::Form {
 public:
  TestMainForm();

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
  vb::Label lblNrOfFilesInSourceFolder{*this, "lblNrOfFilesInSourceFolder"};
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
  vb::Image cmdUndoButton3{*this, "cmdUndoButton3"};
  vb::Image cmdUndoButton2{*this, "cmdUndoButton2"};

  engine::MainControls controls{
      .form = *this,
      .txtPath = txtPath,
      .txtMasterName = txtMasterName,
      .txtCounter = txtCounter,
      .lblExtension = lblExtension,
      .txtCustomExtension = txtCustomExtension,
      .chkExtensionOnly = chkExtensionOnly,
      .chkExtensionOriginal = chkExtensionOriginal,
      .chkExtensionCustom = chkExtensionCustom,
      .chkRunFiltering = chkRunFiltering,
      .lstCurFileNames = lstCurFileNames,
      .lstNewFileNames = lstNewFileNames,
      .lblStatus = lblStatus,
      .lblNrOfFilesInSourceFolder = lblNrOfFilesInSourceFolder,
      .prgBar1 = prgBar1,
      .drv1 = drv1,
      .dir1 = dir1,
      .imgThumb = imgThumb,
      .frmConfirm = frmConfirm,
      .Timer1 = Timer1,
      .cmdRenameFilesButton2 = cmdRenameFilesButton2,
      .cmdYesButton = cmdYesButton,
      .cmdYesButton2 = cmdYesButton2,
      .cmdCancelButton = cmdCancelButton,
      .cmdCancelButton2 = cmdCancelButton2,
      .cmdUndoButton2 = cmdUndoButton2,
      .cmdUndoButton3 = cmdUndoButton3,
  };
  engine::RenameState state;
  AppSettings settings;
  engine::Engine eng{state, controls, settings};

  // The option handlers of the main window, reduced to the fields the engine reads.
  void UseOriginalExtension();
  void UseCustomExtension(const std::string& text);
  void UseExtensionOnly(const std::string& text);
  void UseFilteringOnly();
  void SetRenameFolder(bool on) { state.RenameFolderChoice = on ? 1 : 0; }

  // Opens a folder the way the folder list does (path box, then the list reload).
  void Open(const std::string& winFolder) { txtPath.SetText(winFolder); }
  std::vector<std::string> CurrentNames() const;
  std::vector<std::string> NewNames() const;
};

// Installs the recording UI for the life of a test.
class RecordingUiScope {
 public:
  RecordingUiScope() { vb::InstallUiServices(&ui); }
  ~RecordingUiScope() { vb::InstallUiServices(nullptr); }
  vb::RecordingUi ui;
  std::vector<std::string> Prompts() const;
};

}  // namespace engine_test
