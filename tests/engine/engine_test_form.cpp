#include "tests/engine/engine_test_form.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/files/files.h"

namespace engine_test {
namespace fs = std::filesystem;

Sandbox::Sandbox() {
  std::random_device random;
  root_ = fs::temp_directory_path() / ("corvane-engine-" + std::to_string(random()));
  fs::create_directories(root_ / "c");
  fs::create_directories(root_ / "win");
  fs::create_directories(root_ / "data");
  // The Trash lives under the data folder and the journal under the state folder; a test never
  // touches the user's own.
  setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
  setenv("XDG_STATE_HOME", (root_ / "state").c_str(), 1);
  win::SetDriveTable("c:=" + (root_ / "c").string() + ";c:\\windows=" + (root_ / "win").string());
}

std::string Content(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

Sandbox::~Sandbox() {
  win::ClearFaults();
  win::SetDriveTable("");
  std::error_code ignored;
  for (auto it = fs::recursive_directory_iterator(root_, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(root_, ignored);
}

namespace {

fs::path Below(const fs::path& base, const std::string& relative) {
  std::string host = relative;
  std::replace(host.begin(), host.end(), '\\', '/');
  return host.empty() ? base : base / host;
}

}  // namespace

fs::path Sandbox::Host(const std::string& relative) const {
  return Below(root_ / "c", relative);
}

fs::path Sandbox::TrashHost(const std::string& name) const {
  return root_ / "data" / "Trash" / "files" / name;
}

fs::path Sandbox::WindowsHost(const std::string& relative) const {
  return Below(root_ / "win", relative);
}

void Sandbox::MakeFile(const std::string& relative, const std::string& content) {
  const fs::path path = Host(relative);
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

void Sandbox::MakeFolder(const std::string& relative) {
  fs::create_directories(Host(relative));
}

std::vector<std::string> Sandbox::Names(const std::string& relative) const {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(Host(relative), ignored)) {
    names.push_back(entry.path().filename().string() + (entry.is_directory() ? "/" : ""));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> TestMainForm::CurrentNames() const {
  std::vector<std::string> names;
  for (int i = 0; i < lstCurFileNames.ListCount(); ++i) names.push_back(lstCurFileNames.List(i));
  return names;
}

std::vector<std::string> TestMainForm::NewNames() const {
  std::vector<std::string> names;
  for (int i = 0; i < lstNewFileNames.ListCount(); ++i) names.push_back(lstNewFileNames.List(i));
  return names;
}

std::vector<std::string> RecordingUiScope::Prompts() const {
  std::vector<std::string> prompts;
  for (const auto& message : ui.messages) prompts.push_back(message.prompt);
  return prompts;
}

}  // namespace engine_test
