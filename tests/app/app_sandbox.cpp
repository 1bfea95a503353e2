#include "tests/app/app_sandbox.h"

#include <cstdlib>
#include <fstream>
#include <random>

#include "platform/files/files.h"

namespace app_test {

namespace fs = std::filesystem;

Sandbox::Sandbox() {
  std::random_device rd;
  root_ =
      fs::temp_directory_path() / ("corvane-app-" + std::to_string(rd()) + std::to_string(rd()));
  fs::create_directories(root_ / "c");
  fs::create_directories(root_ / "win" / "temp" / "corvane" / "backup");
  // The rename journal of the windows under test stays in the sandbox.
  setenv("XDG_STATE_HOME", (root_ / "state").c_str(), 1);
  table_ = "c:=" + (root_ / "c").string() + ";c:\\windows=" + (root_ / "win").string();
  win::SetDriveTable(table_);
  // The class registry too: a test sees only the classes it registers itself.
  configHome_.emplace("XDG_CONFIG_HOME", (root_ / "config").string());
  // And the Trash, where an undo puts the files it has no copy of: never the user's own.
  dataHome_.emplace("XDG_DATA_HOME", (root_ / "data").string());
  vb::InstallUiServices(&ui);
}

Sandbox::~Sandbox() {
  vb::InstallUiServices(nullptr);
  dataHome_.reset();
  configHome_.reset();
  win::SetDriveTable("");
  std::error_code ec;
  fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(root_, ec);
}

fs::path Sandbox::Host(const std::string& winPath) const {
  std::string rest = winPath.size() > 3 ? winPath.substr(3) : "";
  for (char& ch : rest) {
    if (ch == '\\') ch = '/';
  }
  return root_ / "c" / rest;
}

void Sandbox::MakeFolder(const std::string& winPath) const {
  fs::create_directories(Host(winPath));
}

void Sandbox::MakeFile(const std::string& winPath, const std::string& bytes) const {
  fs::create_directories(Host(winPath).parent_path());
  std::ofstream(Host(winPath), std::ios::binary) << bytes;
}

void Sandbox::SetExtraDrives(const std::string& extra) {
  win::SetDriveTable(table_ + ";" + extra);
}

}  // namespace app_test
