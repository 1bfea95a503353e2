// A sandboxed drive table and the recording window services for the windows' tests.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/controls/controls.h"
#include "platform/controls/ui_services.h"
#include "tests/scoped_env.h"

namespace app_test {

// c: and c:\windows live in a fresh temporary folder; the recorder answers every message box.
class Sandbox {
 public:
  Sandbox();
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  // The host path of a Windows path under c: ("c:\photos" -> <root>/c/photos).
  std::filesystem::path Host(const std::string& winPath) const;
  // Creates a folder (with parents) and files in it, given as Windows paths.
  void MakeFolder(const std::string& winPath) const;
  void MakeFile(const std::string& winPath, const std::string& bytes = "x") const;
  // Adds drive letters to the table: `extra` as "d:=/host/path;e:=...".
  void SetExtraDrives(const std::string& extra);
  const std::filesystem::path& Root() const { return root_; }

  vb::RecordingUi ui;

 private:
  std::filesystem::path root_;
  std::string table_;
  std::optional<corvane_test::ScopedEnv> configHome_;
  std::optional<corvane_test::ScopedEnv> dataHome_;
};

// The user points at an image button's normal image, which swaps in the hover image, and
// clicks that.
inline void ClickImageButton(vb::Image& normal, vb::Image& hover) {
  normal.UserMouseMove(0, 0, 1, 1);
  hover.UserClick();
}

}  // namespace app_test
