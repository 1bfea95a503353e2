#include "engine/folder_paths.h"

#include "engine/filtering.h"
#include "platform/files/files.h"

namespace engine {

std::string WithTrailingBackslash(std::string_view path) {
  std::string out(path);
  while (!out.empty() && (out.back() == '\\' || out.back() == '/')) out.pop_back();
  out += '\\';
  return out;
}

namespace {

void AppendComponent(std::string& out, std::string& component) {
  while (!component.empty() && (component.back() == '.' || component.back() == ' ')) {
    if (component == "." || component == "..") break;
    component.pop_back();
  }
  if (component.empty()) return;
  out += component;
  out += '\\';
  component.clear();
}

}  // namespace

std::string FolderKey(std::string_view path) {
  const std::string lowered = LowerCase(path);
  std::string out;
  std::string component;
  for (char c : lowered) {
    if (c == '/' || c == '\\') {
      AppendComponent(out, component);
    } else {
      component += c;
    }
  }
  AppendComponent(out, component);
  if (out.empty()) out.push_back('\\');
  return out;
}

std::string DisplayFolder(std::string_view path) {
  std::string out(path);
  while (out.size() > 1 && (out.back() == '\\' || out.back() == '/')) out.pop_back();
  if (out.size() == 2 && out[1] == ':') out += '\\';
  return out;
}

std::string ParentFolder(std::string_view folder) {
  std::string out = WithTrailingBackslash(folder);
  out.pop_back();
  const std::size_t cut = out.find_last_of('\\');
  if (cut == std::string::npos) return {};
  return out.substr(0, cut + 1);
}

std::string RealFolderPath(std::string_view path) {
  const std::string folder = WithTrailingBackslash(path);
  const std::string shown = DisplayFolder(folder);
  std::string host;
  if (!win::FolderExists(shown) || !win::ResolvePath(shown, host)) return folder;
  const std::string real = WithTrailingBackslash(win::ToWinPath(host));
  return FolderKey(real) == FolderKey(folder) ? real : folder;
}

}  // namespace engine
