// The main window: the option controls, the folder navigation, the skin with its image buttons,
// and the start-up and shutdown of the program's working state. The rename engine works on the
// controls through the MainControls record this window fills from its members.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/current_picture.h"
#include "app/picture_viewer.h"
#include "app/title_texts.h"
#include "engine/engine.h"
#include "platform/controls/controls.h"
#include "platform/windows/regions.h"

struct AppSettings;

namespace settings {
struct OptionRow;
}  // namespace settings

namespace app {

// What the main window asks of the rest of the program: the secondary windows and the help.
// The program wires these to its one instance of each window; tests record the calls.
struct MainWindowLinks {
  std::function<void()> showSettings;
  std::function<void()> showAbout;
  std::function<void()> showHelp;
  // Shutdown step 1: close every secondary window that is open (settings last, which saves).
  std::function<void()> closeSecondaryWindows;
  // Start-up step 1: load the settings window hidden and close it (read, then write the options).
  std::function<void()> loadAndCloseSettings;
  // Start-up step 8.
  std::function<void()> closeSplash;
};

class frmMain : public vb::Form {
 public:
  // `settingsFile` is the Windows path of settings.ini, which keeps the last folder.
  frmMain(AppSettings& settings, MainWindowLinks links, std::string settingsFile);
  ~frmMain() override;

  // Confirmation panel (on top of the rename button pair while an answer is awaited).
  vb::Frame frmConfirm{*this, "frmConfirm"};
  vb::Label Label1{*this, "Label1", &frmConfirm};
  vb::Image cmdYesButton2{*this, "cmdYesButton2", &frmConfirm};
  vb::Image cmdYesButton{*this, "cmdYesButton", &frmConfirm};
  vb::Image cmdCancelButton2{*this, "cmdCancelButton2", &frmConfirm};
  vb::Image cmdCancelButton{*this, "cmdCancelButton", &frmConfirm};
  vb::Image imgConfirm{*this, "imgConfirm", &frmConfirm};

  // Image buttons: each hover image is created before, and so lies in front of, its normal one.
  vb::Image cmdSettingsButton2{*this, "cmdSettingsButton2"};
  vb::Image cmdSettingsButton{*this, "cmdSettingsButton"};
  vb::Image cmdHelpButton2{*this, "cmdHelpButton2"};
  vb::Image cmdHelpButton{*this, "cmdHelpButton"};
  vb::Image cmdAboutButton2{*this, "cmdAboutButton2"};
  vb::Image cmdAboutButton{*this, "cmdAboutButton"};
  vb::Image cmdMinButton2{*this, "cmdMinButton2"};
  vb::Image cmdMinButton{*this, "cmdMinButton"};
  vb::Image cmdCloseButton2{*this, "cmdCloseButton2"};
  vb::Image cmdCloseButton{*this, "cmdCloseButton"};
  vb::Image cmdRenameSourceFolderButton2{*this, "cmdRenameSourceFolderButton2"};
  vb::Image cmdRenameSourceFolderButton{*this, "cmdRenameSourceFolderButton"};
  vb::Image cmdRenameSourceFolderButtonSmall{*this, "cmdRenameSourceFolderButtonSmall"};
  vb::Image cmdRenameFilesButton2{*this, "cmdRenameFilesButton2"};
  vb::Image cmdRenameFilesButton{*this, "cmdRenameFilesButton"};
  vb::Image cmdUndoButton3{*this, "cmdUndoButton3"};
  vb::Image cmdUndoButton2{*this, "cmdUndoButton2"};
  vb::Image cmdUndoButton{*this, "cmdUndoButton"};
  vb::Image imgThumb{*this, "imgThumb"};

  // Inputs and displays, in the order of the window's design.
  vb::Label lblPath{*this, "lblPath"};
  vb::TextBox txtPath{*this, "txtPath"};
  vb::Label lblNewMasterName{*this, "lblNewMasterName"};
  vb::TextBox txtMasterName{*this, "txtMasterName"};
  vb::Label lblExtensionOnly{*this, "lblExtensionOnly"};
  vb::CheckBox chkExtensionOnly{*this, "chkExtensionOnly"};
  vb::Label lblStartCounter{*this, "lblStartCounter"};
  vb::TextBox txtCounter{*this, "txtCounter"};
  vb::Label lblExtension{*this, "lblExtension"};
  vb::Label lblExtensionChkBox{*this, "lblExtensionChkBox"};
  vb::CheckBox chkExtensionOriginal{*this, "chkExtensionOriginal"};
  vb::Label lblExtensionOriginal{*this, "lblExtensionOriginal"};
  vb::CheckBox chkExtensionCustom{*this, "chkExtensionCustom"};
  vb::Label lblExtensionCustom{*this, "lblExtensionCustom"};
  vb::TextBox txtCustomExtension{*this, "txtCustomExtension"};
  vb::Label lblFilterChkBox{*this, "lblFilterChkBox"};
  vb::CheckBox chkRunFiltering{*this, "chkRunFiltering"};
  vb::Label lblDevice{*this, "lblDevice"};
  vb::DriveListBox drv1{*this, "drv1"};
  vb::DirListBox dir1{*this, "dir1"};
  vb::Label lblTitleCurrentFileNames{*this, "lblTitleCurrentFileNames"};
  vb::ListBox lstCurFileNames{*this, "lstCurFileNames"};
  vb::Label lblTitleNewFileNames{*this, "lblTitleNewFileNames"};
  vb::ListBox lstNewFileNames{*this, "lstNewFileNames"};
  vb::Label lblStatus{*this, "lblStatus"};
  vb::Label lblConfirmCount{*this, "lblConfirmCount"};
  vb::ProgressBar prgBar1{*this, "prgBar1"};
  vb::Label lblTitleCurrentSourceFolderName{*this, "lblTitleCurrentSourceFolderName"};
  vb::Label lblCurSourceFolderName{*this, "lblCurSourceFolderName"};
  vb::Label lblTitleNrOfFilesInSourceFolder{*this, "lblTitleNrOfFilesInSourceFolder"};
  vb::Label lblNrOfFilesInSourceFolder{*this, "lblNrOfFilesInSourceFolder"};
  vb::Label lblTitleNewSourceFolderName{*this, "lblTitleNewSourceFolderName"};
  vb::Label lblNewSourceFolderName{*this, "lblNewSourceFolderName"};

  // Hidden boxes through which the song fields pass (0 artist, 1 album, 2 track, 3 title).
  std::array<std::unique_ptr<vb::TextBox>, 4> txtHelpMP3Text{
      std::make_unique<vb::TextBox>(*this, "txtHelpMP3Text(0)"),
      std::make_unique<vb::TextBox>(*this, "txtHelpMP3Text(1)"),
      std::make_unique<vb::TextBox>(*this, "txtHelpMP3Text(2)"),
      std::make_unique<vb::TextBox>(*this, "txtHelpMP3Text(3)")};

  vb::Timer Timer1{*this, "Timer1"};
  // The skin's background picture, behind every control; pointer input on it is input on the
  // window body.
  vb::Image imgBackground{*this, "imgBackground"};

  engine::RenameState& State() { return state_; }
  engine::Engine& Engine() { return engine_; }
  engine::MainControls& EngineControls() { return controls_; }
  bool DirListClicked() const { return dirListClicked_; }
  const std::string& CurPicFolder() const { return picture_.CurPicFolder; }
  const std::string& CurPicName() const { return picture_.CurPicName; }
  int CurPicIndex() const { return picture_.CurPicIndex; }
  CurrentPicture& Picture() { return picture_; }
  PictureViewer& Viewer() { return viewer_; }

  // Start-up and shutdown.
  void frmMain_Form_Load();
  void frmMain_Form_Unload();
  void LoadLastPath();
  void SaveLastPath();

  // Option controls.
  void frmMain_chkExtensionOriginal_MouseDown();
  void frmMain_chkExtensionOriginal_MouseUp();
  void frmMain_lblExtensionOriginal_Click();
  void frmMain_chkExtensionCustom_MouseDown();
  void frmMain_chkExtensionCustom_MouseUp();
  void frmMain_lblExtensionCustom_Click();
  void frmMain_chkExtensionOnly_MouseDown();
  void frmMain_chkExtensionOnly_MouseUp();
  void frmMain_chkExtensionOnly_Click();
  void frmMain_chkRunFiltering_Click();
  void frmMain_txtMasterName_Change();
  void frmMain_txtCounter_Change();
  void frmMain_txtCustomExtension_Change();
  void UpdateNewFolderLabel();
  // The settings window changed an option of the record; the engine follows it.
  void frmMain_frmSettings_OptionChanged(const settings::OptionRow& row);

  // Folder navigation.
  void frmMain_drv1_Change();
  void frmMain_dir1_Click();
  void frmMain_dir1_Change();
  void frmMain_txtPath_Change();

  // Opens `folder` (a Windows path) as the folder list does: the path box and the lists follow.
  void OpenFolder(const std::string& folder);
  // A folder or file dropped from a file manager (frm_main_drop.cpp).
  void frmMain_Form_OLEDragOver(const std::vector<std::string>& files, int& effect);
  void frmMain_Form_OLEDragDrop(const std::vector<std::string>& files);

  // Skin: shape, drag and the image buttons.
  win::HRGN BuildWindowRegion();
  void frmMain_Form_MouseDown();
  void frmMain_Form_MouseMove();
  void frmMain_cmdSettingsButton_MouseMove();
  void frmMain_cmdHelpButton_MouseMove();
  void frmMain_cmdAboutButton_MouseMove();
  void frmMain_cmdMinButton_MouseMove();
  void frmMain_cmdCloseButton_MouseMove();
  void frmMain_cmdRenameFilesButton_MouseMove();
  void frmMain_cmdRenameSourceFolderButton_MouseMove();
  void frmMain_cmdUndoButton_MouseMove();
  void frmMain_cmdYesButton_MouseMove();
  void frmMain_cmdCancelButton_MouseMove();
  void frmMain_imgConfirm_MouseMove();
  void frmMain_Label1_MouseMove();
  void frmMain_lblStatus_MouseMove();
  void frmMain_imgThumb_MouseMove();
  // Selection in the list of current names and the thumbnail of the first selected picture.
  void frmMain_lstCurFileNames_Click();
  // Opens the full-screen viewer on the current picture.
  void frmMain_imgThumb_Click();
  void frmMain_cmdSettingsButton2_Click();
  void frmMain_cmdHelpButton2_Click();
  void frmMain_cmdAboutButton2_Click();
  void frmMain_cmdMinButton2_Click();
  void frmMain_cmdCloseButton2_Click();
  void frmMain_cmdRenameSourceFolderButton2_Click();
  void frmMain_cmdRenameSourceFolderButtonSmall_Click();

 private:
  void Design();
  void DesignConfirmPanel();
  void DesignImageButtons();
  void DesignInputs();
  void DesignDisplays();
  void LoadArtwork();
  void NameForScreenReaders();
  void CreateTagControl();
  void StackLikeDesign();
  void WireOptionEvents();
  void WireNavigationEvents();
  void WireSkinEvents();
  void WireEngineEvents();
  void WireDropEvents();
  bool TakesDroppedFolder() const;

  // The Original action; `pressVariant` sets all three boxes in its last step (the press and the
  // label click), the release sets the Original and Custom boxes before the first step.
  void OriginalAction(bool pressVariant);
  void CustomPressAction();
  void CustomReleaseAction();
  void ExtensionOnlyAction();
  void SetTextBoxActive(vb::TextBox& box, bool active);
  // A user click toggles a box after its press and release; the radio behaviour of the
  // extension group keeps the box that was pressed checked.
  void KeepPressedBoxChecked(vb::CheckBox& box);

  static void Restore(vb::Image& normal, vb::Image& hover);
  static void SwapIn(vb::Image& normal, vb::Image& hover);
  bool FolderPairMayShow() const;
  void FitThumbnail();
  void ClearThumbnail();
  // Moves the folder tree to the folder the path box names, when it is one.
  void FollowTypedPath();

  AppSettings& settings_;
  MainWindowLinks links_;
  std::string settingsFile_;
  engine::RenameState state_;
  engine::MainControls controls_;
  engine::Engine engine_;

  bool dirListClicked_ = false;

  bool followingTypedPath_ = false;  // the tree is being moved to the typed folder
  bool exclusionHintShown_ = false;
  bool drvRecovering_ = false;
  vb::CheckBox* pressedBox_ = nullptr;
  CurrentPicture picture_;
  PictureViewer viewer_{{*this, lstCurFileNames, lblNrOfFilesInSourceFolder}, picture_};
  std::string lastPath_;
};

}  // namespace app
