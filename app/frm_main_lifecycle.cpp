// Start-up and shutdown of the main window: the options, the last folder, the window's shape and
// place, the first state of the controls; at the end the secondary windows, the backup clean-up
// and the last folder again. Every failing step is skipped and the next one runs.
#include "app/artwork.h"
#include "app/frm_main.h"
#include "engine/file_list.h"
#include "engine/folder_paths.h"
#include "engine/journal_recovery.h"
#include "engine/rename_pass.h"
#include "engine/undo_record.h"
#include "platform/com/class_table.h"
#include "platform/controls/ui_services.h"
#include "platform/files/files.h"
#include "platform/mp3tag/mp3tag_ocx.h"
#include "platform/windows/window_functions.h"
#include "settings/app_settings.h"

namespace app {

void frmMain::LoadLastPath() {
  lastPath_ = ::LoadLastPath(VersionTitle, settingsFile_);
}

// The path box holds the lowered path; the folder is stored as the host spells it, so that the
// next start opens it and not a sibling that differs from it only in case.
void frmMain::SaveLastPath() {
  const std::string folder = engine::DisplayFolder(engine::RealFolderPath(txtPath.Text()));
  ::SaveLastPath(VersionTitle, folder, settingsFile_);
}

// The window's one MP3 tag control, as placed on it; a control that cannot be created leaves
// the song fields empty.
void frmMain::CreateTagControl() {
  if (controls_.PanthersMp3TagOCX1) return;
  win::RegisterPanthersMp3TagOCX();
  (void)win::CoCreateInstanceByProgId(win::kMp3TagProgId, win::IID_IDispatch,
                                      controls_.PanthersMp3TagOCX1.PutVoid());
}

void frmMain::frmMain_Form_Load() {
  CreateTagControl();
  if (links_.loadAndCloseSettings) links_.loadAndCloseSettings();
  LoadLastPath();
  win::SetWindowRgn(hWnd(), BuildWindowRegion(), win::TRUE);
  Move((vb::Screen::Width() - Width()) / 2, (vb::Screen::Height() - Height()) / 3, Width(),
       Height());
  SetCaption("Corvane ");
  Show();
  imgBackground.SetPicture(ArtPicture("frmMain_background"));
  if (links_.closeSplash) links_.closeSplash();
  // A renaming that was cut off is settled before the window is used and before its folder list
  // is read, so that the list shows the names the answer gave.
  (void)engine::RecoverInterruptedPass(engine_);

  exclusionHintShown_ = false;
  state_.FilePos = 0;
  state_.CounterBase = 1;
  state_.FileCount = 0;
  state_.KeepOriginalExtension = true;
  SetTextBoxActive(txtCustomExtension, false);

  // A missing key, an empty one or a folder that has gone leaves the list on the current folder.
  if (!lastPath_.empty()) (void)dir1.SetPath(lastPath_);
  txtPath.SetText(dir1.Path());

  state_.ExtensionOnlyMode = false;
  state_.FilterOnlyMode = false;
  state_.CounterPadding.clear();
  state_.RenameFolderChoice = 0;
  lblNewSourceFolderName.SetCaption("Option Not Selected");
  cmdUndoButton3.SetVisible(true);
  imgThumb.SetVisible(true);
  imgThumb.SetEnabled(false);
  imgThumb.SetPicture(vb::Picture());
}

void frmMain::frmMain_Form_Unload() {
  viewer_.Close();
  if (links_.closeSecondaryWindows) links_.closeSecondaryWindows();
  // A pass cut off (or running in another Corvane) may need its backup: it stays.
  if (settings_.CleanBackup == "Yes" && !engine::BackupInUse()) {
    engine::DeleteFolderTree(engine_, engine::kBackupFolder);
    (void)win::CreateFolder(engine::kBackupFolder);
    engine::RemoveUndoRecord();
  }
  SaveLastPath();
}

}  // namespace app
