// The drive table: which host folder each Windows drive (and the c:\windows folder) lives on.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "platform/files/files_internal.h"

namespace win {
namespace detail {
namespace {

std::mutex& TableMutex() {
  static std::mutex m;
  return m;
}
std::shared_ptr<const Table>& TableSlot() {
  static std::shared_ptr<const Table> table;
  return table;
}
uint64_t& Generation() {
  static uint64_t generation = 0;
  return generation;
}

std::string Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return std::string(s);
}

// "c:", "C:\Windows\" or "c:/windows" becomes a mount prefix; false when it names no drive.
bool ParsePrefix(std::string_view text, Mount& mount) {
  ParsedPath parsed;
  if (ParseWinPath(text, parsed) != FileError::None) return false;
  mount.drive = parsed.drive;
  mount.winPrefix = std::string(1, parsed.drive) + ":";
  for (std::string_view c : parsed.components) {
    const std::string folded = FoldCase(StripTrailingDotsAndBlanks(c));
    if (folded.empty()) return false;
    mount.components.push_back(folded);
    mount.winPrefix += "\\" + folded;
  }
  return true;
}

std::string Basename(const std::string& host) {
  const size_t slash = host.find_last_of('/');
  return slash == std::string::npos ? host : host.substr(slash + 1);
}

std::shared_ptr<const Table> Build(std::vector<Mount> mounts) {
  auto table = std::make_shared<Table>();
  AddProgramFolderMount(mounts);
  // Longest prefix first, so that the first match is the most specific one.
  std::stable_sort(mounts.begin(), mounts.end(), [](const Mount& a, const Mount& b) {
    if (a.drive != b.drive) return a.drive < b.drive;
    return a.components.size() > b.components.size();
  });
  table->mounts = std::move(mounts);
  table->generation = ++Generation();
  return table;
}

std::vector<Mount> FromEnvironment() {
  const char* table = std::getenv("CORVANE_DRIVES");
  if (table != nullptr && *table != '\0') return ParseDriveText(table);
  return DefaultDrives();
}

void Install(std::shared_ptr<const Table> table) {
  {
    std::lock_guard lock(TableMutex());
    TableSlot() = std::move(table);
  }
  ClearSpellings();
  ClearFolderIndex();
}

}  // namespace

std::vector<Mount> ParseDriveText(std::string_view table) {
  std::vector<Mount> mounts;
  while (!table.empty()) {
    const size_t semi = table.find(';');
    const std::string entry = Trim(table.substr(0, semi));
    table = semi == std::string_view::npos ? std::string_view() : table.substr(semi + 1);
    const size_t eq = entry.find('=');
    if (eq == std::string::npos) continue;
    Mount mount;
    const std::string host = NormalHost(Trim(std::string_view(entry).substr(eq + 1)));
    if (host.empty() || host.front() != '/') continue;
    if (!ParsePrefix(Trim(std::string_view(entry).substr(0, eq)), mount)) continue;
    mount.hostPath = host;
    mount.createOnDemand = !mount.components.empty();
    if (mount.components.empty() && host != "/") mount.label = Basename(host);
    auto same = std::find_if(mounts.begin(), mounts.end(),
                             [&](const Mount& m) { return m.winPrefix == mount.winPrefix; });
    if (same != mounts.end()) {
      *same = mount;
    } else {
      mounts.push_back(mount);
    }
  }
  return mounts;
}

std::vector<Mount> DefaultDrives() {
  std::vector<Mount> mounts;
  mounts.push_back(Mount{"c:", {}, 'c', "/", false, {}});
  mounts.push_back(
      Mount{"c:\\windows", {"windows"}, 'c', DataHome() + "/corvane/windows", true, {}});
  char letter = 'd';
  for (const std::string& media : MediaMountPoints()) {
    if (letter > 'z') break;
    Mount m;
    m.drive = letter;
    m.winPrefix = {letter, ':'};
    m.hostPath = media;
    m.label = Basename(media);
    mounts.push_back(m);
    ++letter;
  }
  return mounts;
}

std::shared_ptr<const Table> CurrentTable() {
  {
    std::lock_guard lock(TableMutex());
    if (TableSlot()) return TableSlot();
  }
  auto table = Build(FromEnvironment());
  std::lock_guard lock(TableMutex());
  if (!TableSlot()) TableSlot() = table;
  return TableSlot();
}

}  // namespace detail

void SetDriveTable(const std::string& table) {
  using namespace detail;
  Install(Build(table.empty() ? FromEnvironment() : ParseDriveText(table)));
}

std::vector<DriveMount> DriveTable() {
  std::vector<DriveMount> out;
  const auto table = detail::CurrentTable();
  for (const detail::Mount& m : table->mounts) {
    if (m.programFolder) continue;
    out.push_back({m.winPrefix, m.hostPath});
  }
  return out;
}

std::vector<std::string> DriveList() {
  std::vector<std::string> drives;
  const auto table = detail::CurrentTable();
  for (const detail::Mount& m : table->mounts) {
    const std::string d = std::string(1, m.drive) + ":";
    if (std::find(drives.begin(), drives.end(), d) == drives.end()) drives.push_back(d);
  }
  std::sort(drives.begin(), drives.end());
  return drives;
}

namespace {

// The root mount of a drive given as "c", "c:", "C:\" or a drive list's "c: [label]".
const detail::Mount* DriveRoot(const detail::Table& table, std::string_view drive) {
  if (drive.empty()) return nullptr;
  const char letter = detail::FoldCase(drive.substr(0, 1))[0];
  if (letter < 'a' || letter > 'z') return nullptr;
  if (drive.size() > 1 && drive[1] != ':') return nullptr;
  for (const detail::Mount& m : table.mounts) {
    if (m.drive == letter && m.components.empty()) return &m;
  }
  return nullptr;
}

}  // namespace

bool DriveReady(std::string_view drive) {
  auto table = detail::CurrentTable();
  const detail::Mount* root = DriveRoot(*table, drive);
  if (root == nullptr) return false;
  const int fd = open(root->hostPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  close(fd);
  return access(root->hostPath.c_str(), R_OK | X_OK) == 0;
}

std::string DriveLabel(std::string_view drive) {
  auto table = detail::CurrentTable();
  const detail::Mount* root = DriveRoot(*table, drive);
  return root == nullptr ? std::string() : root->label;
}

}  // namespace win
