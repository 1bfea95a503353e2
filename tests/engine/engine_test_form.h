// The engine's tests: the bare main window in a sandboxed drive table, with the recording UI and
// its manual clock.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/bare_main_form.h"
#include "platform/controls/controls.h"
#include "platform/controls/ui_services.h"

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

// The bare main window of the command line, with the readings the tests make of its lists.
class TestMainForm : public engine::BareMainForm {
 public:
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
