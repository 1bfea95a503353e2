// The program's windows, one instance each: the splash first, then the main window, and on
// demand the settings and About windows. The program ends when its last window is closed.
#pragma once

#include <memory>
#include <string>

#include "app/frm_abt.h"
#include "app/frm_main.h"
#include "app/frm_splash.h"
#include "app/frm_update_check.h"
#include "settings/app_settings.h"

class frmSettings;

namespace app {

class Program {
 public:
  // `settingsFile` is the Windows path of settings.ini (the program's folder by default).
  explicit Program(AppSettings& settings, std::string settingsFile = SettingsFilePath());
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Shows the splash, the program's first window.
  void Start();
  // The folder (a Windows path) the main window opens on, as if typed into its path box; "" for
  // the last folder, as usual.
  void SetStartFolder(std::string folder) { startFolder_ = std::move(folder); }

  frmSplash* Splash() const { return splash_.get(); }
  frmMain* Main() const { return main_.get(); }
  frmAbt* About() const { return about_.get(); }
  frmSettings* Settings() const { return settingsWindow_.get(); }
  frmUpdateCheck* UpdateCheck() const { return updateCheck_.get(); }

  void LoadMain();
  void ShowSettings();
  void ShowAbout();
  void ShowUpdateCheck();
  void CloseSecondaryWindows();
  void LoadAndCloseSettings();

 private:
  // The settings window is made afresh at each opening, so that it shows the file's contents.
  frmSettings& FreshSettingsWindow();

  AppSettings& settings_;
  std::string settingsFile_;
  std::string startFolder_;
  std::unique_ptr<frmSplash> splash_;
  std::unique_ptr<frmMain> main_;
  std::unique_ptr<frmAbt> about_;
  std::unique_ptr<frmSettings> settingsWindow_;
  // Made once and kept: a request of its timer may still be returning after the window closed.
  std::unique_ptr<frmUpdateCheck> updateCheck_;
};

}  // namespace app
