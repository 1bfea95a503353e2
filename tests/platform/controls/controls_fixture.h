// A sandbox for toolkit tests: a private drive table in a temporary folder and the message
// recorder with its manual clock installed.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/controls/control.h"
#include "platform/controls/ui_services.h"
#include "platform/files/files.h"

namespace vb::testing {

class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "corvane-controls-XXXXXX");
    root_ = mkdtemp(pattern.data());
    std::filesystem::create_directories(root_ / "c");
    std::filesystem::create_directories(root_ / "win");
    win::SetDriveTable(DriveTable());
    InstallUiServices(&ui);
  }

  void TearDown() override {
    InstallUiServices(nullptr);
    win::SetDriveTable("");
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  // The drive table of the sandbox; a test may add drives before SetUp runs it.
  virtual std::string DriveTable() const {
    return "c:=" + Host("c") + ";c:\\windows=" + Host("win");
  }

  std::string Host(const std::string& relative) const { return (root_ / relative).string(); }

  // Makes folders under the sandbox, e.g. MakeFolders("c", {"photos/trip"}).
  void MakeFolders(const std::string& base, const std::vector<std::string>& folders) const {
    for (const auto& f : folders) std::filesystem::create_directories(root_ / base / f);
  }

  RecordingUi ui;

 private:
  std::filesystem::path root_;
};

// Counts what a view hears.
class CountingObserver : public FormObserver {
 public:
  void ControlChanged(Control& control, Aspect aspect) override {
    controls.push_back({&control, aspect});
  }
  void FormChanged(Form& form, Aspect aspect) override {
    (void)form;
    forms.push_back(aspect);
  }
  int Count(Aspect aspect) const {
    int n = 0;
    for (const auto& c : controls) n += c.second == aspect ? 1 : 0;
    return n;
  }
  std::vector<std::pair<Control*, Aspect>> controls;
  std::vector<Aspect> forms;
};

}  // namespace vb::testing
