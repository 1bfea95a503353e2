#include "app/program.h"

#include "app/artwork.h"
#include "app/show_help.h"
#include "engine/folder_paths.h"
#include "engine/rename_pass.h"
#include "platform/controls/start_up_position.h"
#include "platform/files/files.h"
#include "settings/app_settings.h"
#include "settings/frm_settings.h"

namespace app {
namespace {

// The settings window names the backup folder the Windows way; this is where it lies here.
std::string HostPathOfBackupFolder() {
  const std::string folder = engine::DisplayFolder(engine::kBackupFolder);
  std::string host;
  return win::ResolvePath(folder, host) ? host : folder;
}

}  // namespace

Program::Program(AppSettings& settings, std::string settingsFile)
    : settings_(settings), settingsFile_(std::move(settingsFile)) {}

Program::~Program() = default;

void Program::Start() {
  splash_ = std::make_unique<frmSplash>([this] { LoadMain(); });
  splash_->Show();
}

void Program::LoadMain() {
  if (main_) {
    main_->Show();
    return;
  }
  MainWindowLinks links;
  links.showSettings = [this] { ShowSettings(); };
  links.showAbout = [this] { ShowAbout(); };
  links.showHelp = [] { ShowHelp(); };
  links.closeSecondaryWindows = [this] { CloseSecondaryWindows(); };
  links.loadAndCloseSettings = [this] { LoadAndCloseSettings(); };
  links.closeSplash = [this] {
    if (splash_) splash_->Unload();
  };
  main_ = std::make_unique<frmMain>(settings_, std::move(links), settingsFile_);
  main_->Show();
  // The folder of `corvane FOLDER` opens as the stored folder does at the start: the folder list
  // moves to it, and the path box and the file list follow.
  if (!startFolder_.empty()) main_->OpenFolder(startFolder_);
}

frmSettings& Program::FreshSettingsWindow() {
  if (!settingsWindow_ || !settingsWindow_->Loaded()) {
    settingsWindow_ = std::make_unique<frmSettings>(settings_, settingsFile_);
    settingsWindow_->Picture1.SetPicture(ArtPicture("frmSettings_Picture1"));
    settingsWindow_->ShowBackupFolder(HostPathOfBackupFolder());
    settingsWindow_->OptionChanged = [this](const settings::OptionRow& row) {
      if (main_) main_->frmMain_frmSettings_OptionChanged(row);
    };
    settingsWindow_->SetStartUpPosition(vb::vbStartUpOwner, main_.get());
  }
  return *settingsWindow_;
}

void Program::ShowSettings() {
  FreshSettingsWindow().Show();
}

void Program::LoadAndCloseSettings() {
  frmSettings& window = FreshSettingsWindow();
  window.LoadForm();
  window.Unload();
}

void Program::ShowAbout() {
  if (!about_) {
    about_ = std::make_unique<frmAbt>([this] { ShowUpdateCheck(); });
    about_->SetStartUpPosition(vb::vbStartUpOwner, main_.get());
  }
  about_->Show();
}

void Program::ShowUpdateCheck() {
  if (!updateCheck_) {
    updateCheck_ = std::make_unique<frmUpdateCheck>(settingsFile_);
    updateCheck_->SetStartUpPosition(vb::vbStartUpOwner, main_.get());
  }
  updateCheck_->OpenCheck();
}

void Program::CloseSecondaryWindows() {
  if (about_) about_->Unload();
  if (updateCheck_) updateCheck_->Unload();
  if (settingsWindow_) settingsWindow_->Unload();
}

}  // namespace app
