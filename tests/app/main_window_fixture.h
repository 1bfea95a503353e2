// A main window in a sandbox, loaded as at start-up, with the links to the other windows
// recorded.
#pragma once

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "app/frm_main.h"
#include "settings/app_settings.h"
#include "tests/app/app_sandbox.h"

namespace app_test {

class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() {
    app::VersionTitle = "Corvane v5.5";
    app::ReleaseText = "rel.Nov-22-06";
    app::MainWindowLinks links;
    links.showSettings = [this] { calls.push_back("settings"); };
    links.showAbout = [this] { calls.push_back("about"); };
    links.showHelp = [this] { calls.push_back("help"); };
    links.closeSecondaryWindows = [this] { calls.push_back("close-secondary"); };
    links.loadAndCloseSettings = [this] { calls.push_back("load-settings"); };
    links.closeSplash = [this] { calls.push_back("close-splash"); };
    main = std::make_unique<app::frmMain>(settings, std::move(links), kSettingsFile);
  }

  void Load() { main->Show(); }

  static constexpr const char* kSettingsFile = "c:\\corvane\\settings.ini";

  Sandbox sandbox;
  AppSettings settings;
  std::vector<std::string> calls;
  std::unique_ptr<app::frmMain> main;
};

}  // namespace app_test
