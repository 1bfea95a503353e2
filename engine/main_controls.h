// The controls of the main window that the engine reads and writes. frmMain fills this record
// from its members; tests fill it from a bare form. The engine never includes the window itself.
#pragma once

#include <array>
#include <memory>

#include "engine/name_lists.h"
#include "platform/com/com_ptr.h"
#include "platform/controls/controls.h"

class clsEXIF;

namespace engine {

struct MainControls {
  vb::Form& form;  // repainted while a long pass runs

  vb::TextBox& txtPath;
  vb::TextBox& txtMasterName;
  vb::TextBox& txtCounter;
  vb::Label& lblExtension;
  vb::TextBox& txtCustomExtension;
  vb::CheckBox& chkExtensionOnly;
  vb::CheckBox& chkExtensionOriginal;
  vb::CheckBox& chkExtensionCustom;
  vb::CheckBox& chkRunFiltering;
  vb::ListBox& lstCurFileNames;
  vb::ListBox& lstNewFileNames;
  vb::Label& lblStatus;
  // Stands where lblStatus stands while the confirmation is shown, and says how many files the
  // pass renames and how many keep their names.
  vb::Label& lblConfirmCount;
  vb::Label& lblNrOfFilesInSourceFolder;
  // The folder's new name; while the confirmation is shown it says what the pass will do.
  vb::Label& lblNewSourceFolderName;
  vb::ProgressBar& prgBar1;
  vb::DriveListBox& drv1;
  vb::DirListBox& dir1;
  vb::Image& imgThumb;

  vb::Frame& frmConfirm;
  vb::Timer& Timer1;
  vb::Image& cmdRenameFilesButton2;
  // The mark that the folder is renamed too; hidden while a preview says it keeps its name.
  vb::Image& cmdRenameSourceFolderButtonSmall;
  vb::Image& cmdYesButton;
  vb::Image& cmdYesButton2;
  vb::Image& cmdCancelButton;
  vb::Image& cmdCancelButton2;
  vb::Image& cmdUndoButton;
  vb::Image& cmdUndoButton2;
  vb::Image& cmdUndoButton3;

  // The hidden text boxes through which the song fields pass (0 artist, 1 album, 2 track,
  // 3 title); null until the main window provides them.
  std::array<vb::TextBox*, 4> txtHelpMP3Text{};

  // The picture-date reader, made at its first use and kept for the whole run.
  std::shared_ptr<clsEXIF> ExifReader{};
  // The main window's MP3 tag control instance; when the window has not created it, the engine
  // creates it by programmatic identifier at its first use.
  win::ComPtr<win::IDispatch> PanthersMp3TagOCX1{};

  NameLists Lists() const { return NameLists{lstCurFileNames, lstNewFileNames}; }
};

// The record of a form whose members carry the controls' names (the main window, the bare
// main window of the command line).
template <class FormWithControls>
MainControls ControlsOf(FormWithControls& f) {
  return MainControls{
      .form = f,
      .txtPath = f.txtPath,
      .txtMasterName = f.txtMasterName,
      .txtCounter = f.txtCounter,
      .lblExtension = f.lblExtension,
      .txtCustomExtension = f.txtCustomExtension,
      .chkExtensionOnly = f.chkExtensionOnly,
      .chkExtensionOriginal = f.chkExtensionOriginal,
      .chkExtensionCustom = f.chkExtensionCustom,
      .chkRunFiltering = f.chkRunFiltering,
      .lstCurFileNames = f.lstCurFileNames,
      .lstNewFileNames = f.lstNewFileNames,
      .lblStatus = f.lblStatus,
      .lblConfirmCount = f.lblConfirmCount,
      .lblNrOfFilesInSourceFolder = f.lblNrOfFilesInSourceFolder,
      .lblNewSourceFolderName = f.lblNewSourceFolderName,
      .prgBar1 = f.prgBar1,
      .drv1 = f.drv1,
      .dir1 = f.dir1,
      .imgThumb = f.imgThumb,
      .frmConfirm = f.frmConfirm,
      .Timer1 = f.Timer1,
      .cmdRenameFilesButton2 = f.cmdRenameFilesButton2,
      .cmdRenameSourceFolderButtonSmall = f.cmdRenameSourceFolderButtonSmall,
      .cmdYesButton = f.cmdYesButton,
      .cmdYesButton2 = f.cmdYesButton2,
      .cmdCancelButton = f.cmdCancelButton,
      .cmdCancelButton2 = f.cmdCancelButton2,
      .cmdUndoButton = f.cmdUndoButton,
      .cmdUndoButton2 = f.cmdUndoButton2,
      .cmdUndoButton3 = f.cmdUndoButton3,
  };
}

}  // namespace engine
