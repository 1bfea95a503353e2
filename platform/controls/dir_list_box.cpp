#include <algorithm>

#include "platform/controls/controls.h"
#include "platform/controls/drive_paths.h"
#include "platform/files/files.h"
#include "platform/text/case_map.h"

namespace vb {

namespace {

std::string Child(const std::string& folder, const std::string& name) {
  return folder.back() == '\\' ? folder + name : folder + "\\" + name;
}

// The visible subfolders of `folder`, sorted without regard to case; false when the folder
// cannot be read.
bool ReadSubfolders(const std::string& folder, std::vector<std::string>& names) {
  win::WIN32_FIND_DATAA data;
  win::HANDLE search = win::FindFirstFileA(Child(folder, "*.*").c_str(), &data);
  if (search == win::INVALID_HANDLE_VALUE) return false;
  do {
    const std::string name = data.cFileName;
    const uint32_t attributes = data.dwFileAttributes;
    if (name == "." || name == ".." || name.empty()) continue;
    if ((attributes & win::FILE_ATTRIBUTE_DIRECTORY) == 0) continue;
    if ((attributes & win::FILE_ATTRIBUTE_HIDDEN) != 0) continue;
    names.push_back(name);
  } while (win::FindNextFileA(search, &data));
  win::FindClose(search);
  std::vector<std::pair<std::string, std::string>> keyed;
  keyed.reserve(names.size());
  for (std::string& n : names) keyed.emplace_back(text::FoldCase(n), std::move(n));
  std::sort(keyed.begin(), keyed.end());
  names.clear();
  for (auto& k : keyed) names.push_back(std::move(k.second));
  return true;
}

// The folder and its ancestors, root first: "c:\", "c:\photos", "c:\photos\trip".
std::vector<std::string> Lineage(const std::string& path) {
  std::vector<std::string> chain{path.substr(0, 3)};
  for (std::size_t pos = 3; pos <= path.size(); ++pos) {
    if (pos == path.size() || path[pos] == '\\') chain.push_back(path.substr(0, pos));
  }
  if (path.size() == 3) chain.resize(1);
  return chain;
}

std::string LastName(const std::string& path) {
  return path.size() == 3 ? path : path.substr(path.rfind('\\') + 1);
}

// The entries for `path`; false when the folder cannot be read.
bool BuildEntries(const std::string& path, std::vector<DirListBox::Entry>& entries) {
  if (path.empty() || !win::DriveReady(path.substr(0, 2)) || !win::FolderExists(path)) {
    return false;
  }
  std::vector<std::string> subfolders;
  if (!ReadSubfolders(path, subfolders)) return false;
  entries.clear();
  int depth = 0;
  for (const std::string& folder : Lineage(path)) {
    entries.push_back({LastName(folder), folder, depth++, true});
  }
  for (const std::string& name : subfolders) {
    entries.push_back({name, Child(path, name), depth, false});
  }
  return true;
}

}  // namespace

DirListBox::DirListBox(Form& form, std::string name, Control* container)
    : Control(form, std::move(name), container) {
  const std::string drive = detail::CurrentDrive();
  starts_ = {detail::CurrentFolder(drive), drive + "\\"};
}

const DirListBox& DirListBox::Listed() const {
  if (starts_.empty()) return *this;
  const std::vector<std::string> starts = std::move(starts_);
  starts_.clear();
  // A current folder that cannot be listed (removed, unreadable) leaves the list on its root.
  for (const std::string& start : starts) {
    if (!BuildEntries(start, entries_)) continue;
    path_ = start;
    listIndex_ = static_cast<int>(Lineage(path_).size()) - 1;
    break;
  }
  return *this;
}

bool DirListBox::SetPath(const std::string& path) {
  std::string target;
  const std::string drive = detail::DriveOfListText(path);
  std::vector<Entry> entries;
  if (!drive.empty()) {
    // A drive's remembered folder may have gone; the drive's root is the next best.
    target = detail::CurrentFolder(drive);
    if (!BuildEntries(target, entries)) target = drive + "\\";
  } else {
    target = detail::NormalFolderPath(path);
  }
  if (entries.empty() && !BuildEntries(target, entries)) return false;
  // The list hands out these spellings; a path lowered later still names the same folders.
  for (const Entry& e : entries) {
    if (!e.open) win::RememberSpelling(e.path);
  }
  if (WasListed(target)) win::RememberSpelling(target);
  detail::SetCurrentFolder(target);
  const bool changed = target != path_;
  path_ = target;
  entries_ = std::move(entries);
  listIndex_ = static_cast<int>(Lineage(path_).size()) - 1;
  if (changed) Fire(Change);
  Notify(Aspect::Items);
  return true;
}

bool DirListBox::WasListed(const std::string& path) const {
  for (const Entry& e : Entries()) {
    if (e.path == path) return true;
  }
  return false;
}

void DirListBox::Reread() {
  Listed();
  if (path_.empty() || !BuildEntries(path_, entries_)) return;
  listIndex_ = static_cast<int>(Lineage(path_).size()) - 1;
}

void DirListBox::Refresh() {
  Reread();
  Notify(Aspect::Items);
  Control::Refresh();
}

void DirListBox::UserSelect(int index) {
  Listed();
  if (!AcceptsInput() || index < 0 || index >= static_cast<int>(entries_.size())) return;
  if (index != listIndex_) {
    listIndex_ = index;
    Notify(Aspect::Selection);
  }
  Fire(Click);
}

void DirListBox::UserOpen(int index) {
  Listed();
  if (!AcceptsInput() || index < 0 || index >= static_cast<int>(entries_.size())) return;
  const std::string target = entries_[index].path;
  // A folder that vanished since the list was read: show what is there now.
  if (!SetPath(target)) Refresh();
}

}  // namespace vb
